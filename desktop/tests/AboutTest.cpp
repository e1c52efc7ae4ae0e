// Launch Help, the about box and the encoder library's information, read from the version
// resources of the files themselves (this test program carries the program's own).
#include "CFileVersionInfo.h"
#include "EncoderDialog.h"
#include "EncoderLibraryName.h"
#include "LabelClickable.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "WindowProbe.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

// Registered below as the handler for file URLs, so any local file handed to QDesktopServices
// during the run is recorded here in order and never reaches a real viewer.
class HelpViewerStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Must stay a slot with this name and a single QUrl parameter, because setUrlHandler invokes
    // the handler by the method name given to it.
    void open(const QUrl& url) { opened.append(url); }
};

class AboutTest : public QObject {
    Q_OBJECT

private:
    ModalBoxWatcher boxes;
    HelpViewerStandIn viewer;

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler("file", &viewer, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }
    // Each test starts with no recorded boxes and no opened URLs, so the counts checked below
    // belong to that test alone.
    void init() {
        boxes.forget();
        viewer.opened.clear();
    }

    // The path label must name an absolute, existing file that the library-name check accepts, and
    // its tooltip repeats the text so a cut-off label can still be read in full.
    void encoderLibraryFromTheLoadedModules() {
        EncoderDialog window;
        auto* path = widgetOf<QLabel>(window, "labelEncoderPath");
        QVERIFY2(isEncoderLibrary(path->text()), qPrintable(path->text()));
        QVERIFY(QFileInfo(path->text()).isAbsolute());
        QVERIFY(QFileInfo::exists(path->text()));
        QCOMPARE(path->toolTip(), path->text());
        auto* version = widgetOf<QLabel>(window, "labelEncoderVersion");
        QCOMPARE(version->text(), QStringLiteral("5.1.0 (build 9804)"));
        QCOMPARE(version->toolTip(), version->text());
    }

    // Only the file name counts, compared without case: the directory may differ, but a trailing
    // version suffix or another library's name does not match.
    void libraryNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("matches");
        QTest::newRow("as built") << "/opt/brackwell/libBrackwell.so" << true;
        QTest::newRow("upper case") << "/opt/brackwell/LIBBRACKWELL.SO" << true;
        QTest::newRow("versioned file") << "/opt/libBrackwell.so.5" << false;
        QTest::newRow("platform layer") << "/opt/libcompat.so" << false;
    }

    void libraryNames() {
        QFETCH(QString, path);
        QFETCH(bool, matches);
        QCOMPARE(isEncoderLibrary(path), matches);
    }

    // A right click is enough to open the box; exactly one box must appear, owned by the window.
    void aboutBox() {
        EncoderDialog window;
        QTest::mouseClick(widgetOf<LabelClickable>(window, "labelAboutLink"), Qt::RightButton);
        QCOMPARE(boxes.boxes().size(), 1);
        const SeenBox& box = boxes.boxes()[0];
        QCOMPARE(box.title, QStringLiteral("About Quillery"));
        QVERIFY2(box.text.startsWith("<h3>Quillery</h3><p>Version 5.1, build 9804.<br/>"),
                 qPrintable(box.text));
        QVERIFY(box.text.endsWith("</p>"));
        QCOMPARE(box.iconPixmap.size(), QSize(72, 72));
        QCOMPARE(box.owner.data(), &window);
        QTRY_VERIFY(box.box.isNull()); // deleted once closed
    }

    void helpBesideTheProgram() {
        EncoderDialog window;
        const QString help =
            QDir(QCoreApplication::applicationDirPath()).filePath("UserManual.chm");
        // Removes any file left by an earlier run, so the first click finds no manual and must
        // open nothing.
        QFile::remove(help);
        auto* button = widgetOf<QPushButton>(window, "buttonHelp");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(viewer.opened.isEmpty());

        QFile file(help);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTest::mouseClick(button, Qt::LeftButton);
        // Deleted before the checks, because a failing QCOMPARE returns at once and would leave
        // the file behind.
        QFile::remove(help);
        // Exactly one URL, the file URL of that path: the second click opened the manual, and the
        // first opened nothing. No box appears for either click.
        QCOMPARE(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(help)});
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The test program's own file carries a version resource, so it serves as the file to read.
    void versionInfoOfFiles() {
        const QString program = QCoreApplication::applicationFilePath();
        CFileVersionInfo info;
        QVERIFY(info.Open(reinterpret_cast<const WCHAR*>(program.utf16())));
        // The high word holds 5 and the low word 1, which gives 5.1. The least significant dword
        // holds 9804, matching "5.1.0 (build 9804)" on the encoder label.
        QCOMPARE(info.fixedInfo().dwFileVersionMS, 0x00050001u);
        QCOMPARE(info.fixedInfo().dwFileVersionLS, 9804u);
        // A buffer of 4 filled with 'x' receives at most three characters and a terminator, "Qui";
        // fromUtf16 without a length reads up to that NUL, so the terminator must land in the
        // fourth slot.
        WCHAR four[4] = {u'x', u'x', u'x', u'x'};
        QVERIFY(info.QueryStringValue(u"ProductName", four, 4));
        QCOMPARE(QString::fromUtf16(four), QStringLiteral("Qui"));
        // A null buffer with size 0 only asks whether the key exists: CompanyName is present and
        // Comments is not.
        QVERIFY(info.QueryStringValue(u"CompanyName", nullptr, 0));
        QVERIFY(!info.QueryStringValue(u"Comments", nullptr, 0));
        // The key exists, but a real buffer with size 0 still fails.
        QVERIFY(!info.QueryStringValue(u"ProductName", four, 0));

        // After a failed Open the fixed information stays zero and every string query fails.
        CFileVersionInfo none;
        QVERIFY(!none.Open(nullptr));
        QVERIFY(!none.Open(u"/bin/sh")); // an ELF file without a version resource
        QCOMPARE(none.fixedInfo().dwFileVersionMS, 0u);
        QVERIFY(!none.QueryStringValue(u"ProductName", nullptr, 0));
    }

    void standardKeyNames() {
        QCOMPARE(QString::fromUtf16(CFileVersionInfo::GetStandardKeyName(0)), "Comments");
        QCOMPARE(QString::fromUtf16(CFileVersionInfo::GetStandardKeyName(9)), "ProductName");
        QCOMPARE(QString::fromUtf16(CFileVersionInfo::GetStandardKeyName(12)), "OLESelfRegister");
        QVERIFY(CFileVersionInfo::GetStandardKeyName(13) == nullptr);
        QVERIFY(CFileVersionInfo::GetStandardKeyName(0xFFFFFFFFu) == nullptr);
    }
};

QUILLERY_TEST_MAIN(AboutTest)
#include "AboutTest.moc"
