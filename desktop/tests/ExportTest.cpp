// Export Image...: the file type by the name's end, the module sizes from the settings, the
// files read back by real readers and decoded, and the failure box.
#include "EncoderDialog.h"
#include "ExportChoices.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "WindowProbe.h"

#include "support/ImageReaders.h"

#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace {

// The text every export in this file encodes; each file read back must decode to exactly these
// bytes.
const char kData[] = "Export 42";

// Reads the whole file; a file that can't be opened gives an empty vector, so a missing file
// reaches the PNG reader as no bytes instead of stopping the test here.
std::vector<std::uint8_t> fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Converts through UTF-16 so that names beyond ASCII, such as the "sýmböl €.svg" row, reach the
// renderers with the characters the window wrote.
std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// The picture in a file of this type, as a real reader sees it.
imagereaders::Picture readBack(const QString& path, int imageType, int cols) {
    // The type numbers follow the readers called: 0 PNG, 1 SVG, 2 EMF, 3 EPS, anything else
    // through ImageMagick. SVG and EPS are drawn at 254 dpi, which is ten pixels a millimetre
    // because an inch is 25.4 mm.
    switch (imageType) {
    case 0: {
        const imagereaders::PngFile png = imagereaders::ReadPng(fileBytes(path));
        return {png.grey, png.error};
    }
    case 1:
        return imagereaders::RenderSvg(fsPath(path), 254.0);
    case 2:
        return imagereaders::RenderEmf(fsPath(path), 10 * cols); // ten pixels a module
    case 3:
        return imagereaders::RenderEps(fsPath(path), 254.0);
    default:
        return imagereaders::ReadWithImageMagick(fsPath(path));
    }
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private:
    // A member, so its polling timer runs while each Export click blocks in the save dialog.
    ModalBoxWatcher boxes;
    // Every exported file goes under this temporary folder, which is removed with the test object.
    QTemporaryDir folder;

    // Clicks Export Image... and answers the save dialog with the path (or cancels when empty).
    void exportTo(EncoderDialog& window, const QString& path) {
        QFile::remove(path); // no question about overwriting
        // Runs from the watcher's timer while the dialog is open. A failing QVERIFY or QCOMPARE
        // only returns from this lambda, and the watcher then rejects the dialog that is still
        // visible.
        boxes.answerDialog = [path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QStringLiteral("Export As..."));
            QCOMPARE(QDir(files->directory()).absolutePath(), QDir::homePath());
            if (path.isEmpty()) {
                files->reject();
                return;
            }
            files->selectFile(path);
            dialog->accept(); // QFileDialog answers with the selected file
        };
        // The checks that follow rely on the save dialog, and any error box after it, being closed
        // by the watcher before this click returns.
        QTest::mouseClick(widgetOf<QPushButton>(window, "buttonExport"), Qt::LeftButton);
    }

private slots:
    // Runs before every test function and data row, so stored settings and boxes seen earlier
    // never carry over.
    void init() {
        clearSettings();
        boxes.forget();
    }

    // The rows expect the ending to match without regard to case and, as symbolemf shows, without
    // a dot. An unknown ending such as .jpg or .txt, no ending, or a two-letter name falls back to
    // PNG, while .bmp gets type 4.
    void typeByTheNamesEnd_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("imageType");
        QTest::newRow("symbol.EMF") << "symbol.EMF" << 2;
        QTest::newRow("symbol.Png") << "symbol.Png" << 0;
        QTest::newRow("symbol.EPS") << "symbol.EPS" << 3;
        QTest::newRow("symbol.bmp") << "symbol.bmp" << 4;
        QTest::newRow("symbol.SvG") << "symbol.SvG" << 1;
        QTest::newRow("symbolemf") << "symbolemf" << 2;
        QTest::newRow("symbol.jpg") << "symbol.jpg" << 0;
        QTest::newRow("symbol.txt") << "symbol.txt" << 0;
        QTest::newRow("symbol") << "symbol" << 0;
        QTest::newRow("ab") << "ab" << 0;
        QTest::newRow("beyond ASCII") << QString::fromUtf8("sýmböl €.svg") << 1;
    }

    // Each file, written under the very name chosen, reads back and decodes to the data.
    void typeByTheNamesEnd() {
        QFETCH(QString, name);
        QFETCH(int, imageType);
        QCOMPARE(exportTypeFor(name).imageType, imageType);
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        const QString path = folder.filePath(name);
        exportTo(window, path);
        // One other dialog, the save dialog, and no message box, so no error box appeared.
        QCOMPARE(boxes.otherDialogsSeen, 1);
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY2(QFile::exists(path), qPrintable(path));

        // The EMF renderer needs the columns for its width, and the decoder needs rows and columns
        // to sample the modules.
        const ActualSize size = readActualSize(window);
        const imagereaders::Picture picture = readBack(path, imageType, size.cols);
        QVERIFY2(picture.ok(), picture.error.c_str());
        const oracle::Decoded decoded =
            oracle::decodeImageWithZxing(picture.image, {size.rows, size.cols});
        QVERIFY2(decoded.ok, decoded.error.c_str());
        QCOMPARE(bytesOf(decoded), std::string(kData));
    }

    void rasterModulesFromSettings_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("modulePixels");
        // An invalid variant stores nothing, so this row checks the default of 2 pixels a module.
        QTest::newRow("never saved") << QVariant() << 2;
        QTest::newRow("5") << QVariant(5) << 5;
    }

    void rasterModulesFromSettings() {
        QFETCH(QVariant, stored);
        QFETCH(int, modulePixels);
        if (stored.isValid()) {
            QSettings().setValue("gui/PixelsPerModule", stored);
        }
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        const QString path = folder.filePath("pixels.png");
        exportTo(window, path);
        const imagereaders::PngFile png = imagereaders::ReadPng(fileBytes(path));
        QVERIFY2(png.ok(), png.error.c_str());
        // Width is columns times pixels per module; for example, 5 pixels on a 12-column symbol
        // gives 60.
        QCOMPARE(png.width, readActualSize(window).cols * modulePixels);
    }

    void vectorModuleSizes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hundredthsMm");
        // Hundredths of a millimetre, cut rather than rounded: 20 mils is 0.508 mm, giving 50, and
        // 10 pt is 10/72 in, about 3.528 mm, giving 352. A bare number reads as mils, and text
        // that doesn't parse falls back to 50.
        QTest::newRow("20 mils") << "20 mils" << 50;
        QTest::newRow("bare 20") << "20" << 50;
        QTest::newRow("0.5 mm") << "0.5 mm" << 50;
        QTest::newRow("1 in") << "1 in" << 2540;
        QTest::newRow("10 pt") << "10 pt" << 352;
        QTest::newRow("abc") << "abc" << 50;
        QTest::newRow("empty") << "" << 50;
        // 99999999 in would be about 2.54e11 hundredths, beyond an int, and falls back to 50;
        // 800000 in gives 2,032,000,000, still under the int limit of 2,147,483,647.
        QTest::newRow("too large for an int") << "99999999 in" << 50;
        QTest::newRow("largest that fits") << "800000 in" << 2032000000;
    }

    void vectorModuleSizes() {
        QFETCH(QString, text);
        QFETCH(int, hundredthsMm);
        QCOMPARE(vectorModuleSize(text), hundredthsMm);
    }

    // The SVG measures the symbol in millimetres: the module size from the setting shows there.
    void vectorExportUsesTheModuleSize() {
        QSettings settings;
        settings.setValue("gui/ModuelSize", "1 mm");
        settings.setValue("gui/TargetDPI", "2540"); // one device pixel a hundredth: no snapping
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        const QString path = folder.filePath("module.svg");
        exportTo(window, path);
        const imagereaders::Picture at254dpi = imagereaders::RenderSvg(fsPath(path), 254.0);
        QVERIFY2(at254dpi.ok(), at254dpi.error.c_str());
        // Ten pixels a millimetre at 254 dpi.
        QCOMPARE(at254dpi.image.width, readActualSize(window).cols * 10);
    }

    void cancelledDialogWritesNothing() {
        EncoderDialog window;
        // An empty path makes the handler cancel; the save dialog is still counted once, and no
        // error box follows.
        exportTo(window, QString());
        QCOMPARE(boxes.otherDialogsSeen, 1);
        QVERIFY(boxes.boxes().isEmpty());
    }

    void unwritableFolderShowsTheBoxOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "symbol.png";
        QTest::newRow("svg") << "symbol.svg";
    }

    void unwritableFolderShowsTheBoxOnce() {
        QFETCH(QString, name);
        EncoderDialog window;
        // The subfolder is never created, so the write cannot succeed; both a raster type and a
        // vector type are tried.
        const QString path = folder.filePath("missing-folder/" + name);
        exportTo(window, path);
        QCOMPARE(boxes.boxes().size(), 1);
        const SeenBox& box = boxes.boxes()[0];
        QCOMPARE(box.text, QStringLiteral("Error in writing file"));
        QCOMPARE(box.title, QStringLiteral("Quillery"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // An empty resolution reads as 0 dots per inch: the vector writers neither crash nor hang,
    // and the box shows exactly when the library reports the write as failed.
    void emptyResolution_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("imageType");
        QTest::newRow("emf") << "zero.emf" << 2;
        QTest::newRow("eps") << "zero.eps" << 3;
        QTest::newRow("svg") << "zero.svg" << 1;
    }

    void emptyResolution() {
        QFETCH(QString, name);
        QFETCH(int, imageType);
        // An empty string rather than a removed key, so the window gets an empty resolution
        // instead of its default of 600.
        QSettings().setValue("gui/TargetDPI", "");
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        exportTo(window, folder.filePath(name));

        // A reference file is written straight through the library beside the export; whether that
        // call answers nonzero decides whether one error box is expected from the window.
        DataMatrixResult result = nullptr;
        QCOMPARE(DataMatrixEncode(kData, 30, &result), 0);
        // The reference name has its own prefix, so it never overwrites the file the window
        // exported.
        const QString reference = folder.filePath("reference-" + name);
        const int libraryAnswer = PaintDataMatrixImageVector(
            result, reinterpret_cast<const BrackwellWideChar*>(reference.utf16()), 50, 0, 0,
            0xFFFFFF, imageType);
        DestroyDataMatrixEncodeResult(result);
        QCOMPARE(boxes.boxes().size(), libraryAnswer != 0 ? 1 : 0);
        for (const SeenBox& box : boxes.boxes()) {
            QCOMPARE(box.text, QStringLiteral("Error in writing file"));
        }
    }
};

QUILLERY_TEST_MAIN(ExportTest)
#include "ExportTest.moc"
