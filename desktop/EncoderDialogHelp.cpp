// Launch Help, the about box, and the encoder library's path and version in the window.
#include "EncoderDialog.h"

#include "CFileVersionInfo.h"
#include "EncoderLibraryName.h"
#include "VersionLetter.h"
#include "compat/process_modules.h"
#include "ui_EncoderDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QUrl>

#include <vector>

namespace {

// Buffer lengths in characters, for module paths and for version string values.
constexpr int kPathLength = 4096;
constexpr int kValueLength = 256;

// The pointer is valid only while text lives; callers pass temporaries that last to the end of the
// full call expression.
const WCHAR* wide(const QString& text) {
    return reinterpret_cast<const WCHAR*>(text.utf16());
}

struct Version {
    unsigned first, second, third, build;
};

// Splits the two 32-bit version words into four 16-bit parts, so dwFileVersionMS 0x00010002 gives
// first 1 and second 2. A failed Open leaves all four at 0.
Version versionOf(const CFileVersionInfo& info) {
    const VS_FIXEDFILEINFO& fixed = info.fixedInfo();
    return {fixed.dwFileVersionMS >> 16, fixed.dwFileVersionMS & 0xFFFF,
            fixed.dwFileVersionLS >> 16, fixed.dwFileVersionLS & 0xFFFF};
}

QString productNameOf(const CFileVersionInfo& info) {
    // Every standard key is queried, but only ProductName's value is kept. The result is empty
    // when that key is missing or the file could not be opened.
    QString product;
    // The loop ends when GetStandardKeyName returns null after the last key.
    for (unsigned number = 0; const WCHAR* key = CFileVersionInfo::GetStandardKeyName(number);
         ++number) {
        WCHAR value[kValueLength];
        if (info.QueryStringValue(key, value, kValueLength) &&
            QString::fromUtf16(key) == QLatin1String("ProductName")) {
            product = QString::fromUtf16(value);
        }
    }
    return product;
}

std::vector<QString> loadedModulePaths() {
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    // needed is in bytes and may exceed the buffer; the resize keeps at most the 1024 handles
    // actually filled.
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(),
                            static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed) ||
        needed == 0) {
        return {};
    }
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    std::vector<QString> paths;
    for (HMODULE module : modules) {
        WCHAR path[kPathLength];
        // Modules whose path cannot be read are skipped.
        if (GetModuleFileNameExW(GetCurrentProcess(), module, path, kPathLength) > 0) {
            paths.push_back(QString::fromUtf16(path));
        }
    }
    return paths;
}

} // namespace

// UserManual.chm beside the program, in the desktop's viewer for it; nothing when it is missing.
void EncoderDialog::onHelpButtonClicked() {
    const QString help = QDir(QCoreApplication::applicationDirPath()).filePath("UserManual.chm");
    if (!QFileInfo::exists(help)) {
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void EncoderDialog::onAboutLinkClicked() {
    CFileVersionInfo info;
    // The result of Open is ignored: on failure the fixed block is zero and no strings are found,
    // so the box shows an empty name and zero version parts.
    info.Open(wide(QCoreApplication::applicationFilePath()));
    const QString product = productNameOf(info);
    const Version version = versionOf(info);
    const QString text = QMessageBox::tr("<h3>%1</h3><p>Version %2.%3%4, build %5.<br/>"
                                         "Data Matrix symbols for labels, by Veltrin.</p>")
                             .arg(product)
                             .arg(version.first)
                             .arg(version.second)
                             .arg(versionLetter(static_cast<unsigned short>(version.third)))
                             .arg(version.build);
    auto* box = new QMessageBox(this);
    // WA_DeleteOnClose frees this heap-allocated box once it closes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("About ") + product);
    box->setText(text);
    const QPixmap logo(QStringLiteral(":/images/datamatrix-logo.png"));
    // When the image resource is missing, the box keeps its default icon.
    if (!logo.isNull()) {
        box->setIconPixmap(logo);
    }
    box->exec();
}

// Every loaded module whose file is the encoder library; a later one overwrites an earlier one.
void EncoderDialog::updateEncoderInfo() {
    // With several matches the labels end up showing the last one; with none they keep their
    // earlier text.
    for (const QString& path : loadedModulePaths()) {
        if (!isEncoderLibrary(path)) {
            continue;
        }
        ui->labelEncoderPath->setText(path);
        ui->labelEncoderPath->setToolTip(path);
        CFileVersionInfo info;
        // A failed Open leaves a zero fixed block, so the label then reads 0.0.0 (build 0).
        info.Open(wide(path));
        const Version version = versionOf(info);
        const QString text = QStringLiteral("%1.%2.%3 (build %4)")
                                 .arg(version.first)
                                 .arg(version.second)
                                 .arg(version.third)
                                 .arg(version.build);
        ui->labelEncoderVersion->setText(text);
        ui->labelEncoderVersion->setToolTip(text);
    }
}
