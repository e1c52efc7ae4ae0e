// Export Image...: the symbol now shown into a file the user names, of the type its name ends in.
#include "EncoderDialog.h"

#include "ExportChoices.h"
#include "Settings.h"
#include "WarningBox.h"

#include <QDir>
#include <QFileDialog>

void EncoderDialog::onExportButtonClicked() {
    // With no symbol shown, no file dialog opens.
    if (encodeResult == nullptr) {
        return;
    }
    // The chosen filter does not decide the type: exportTypeFor picks it from the name that comes
    // back.
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Export As..."), QDir::homePath(),
        tr("Windows Enhanced MetaFile (*.emf);;PNG files (*.png);;EPS files (*.eps);;BMP files "
           "(*.bmp);;SVG files (*.svg)"));
    if (fileName.isEmpty()) {
        return;
    }
    const std::uint32_t fore = toEncoderColour(readForeColor(settings));
    const std::uint32_t back = toEncoderColour(readBackColor(settings));
    // QString holds UTF-16, so its buffer is passed as the library's wide string while fileName
    // stays alive.
    const auto* path = reinterpret_cast<const BrackwellWideChar*>(fileName.utf16());
    const ExportType type = exportTypeFor(fileName);
    // Vector formats take a module size from the saved text and the target DPI, while raster
    // formats take a count of pixels per module.
    const int written =
        type.writer == ExportWriter::Vector
            ? PaintDataMatrixImageVector(encodeResult, path,
                                         vectorModuleSize(readModuleSizeText(settings)),
                                         readTargetDpi(settings), fore, back, type.imageType)
            : PaintDataMatrixImageRaster(encodeResult, path, readPixelsPerModule(settings), fore,
                                         back, type.imageType);
    // A nonzero return from either writer means the file was not written.
    if (written != 0) {
        showWarningBox(QStringLiteral("Error in writing file"));
    }
}
