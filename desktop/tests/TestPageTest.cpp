// Print Test Page: the PDF's text read back by pdftotext, one page, the viewer asked to open
// the finished file; the print dialog and the PDF dialog cancelled.
#include "EncoderDialog.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "WindowProbe.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool dark(const QImage& grey, int x, int y) {
    return qGray(grey.pixel(x, y)) < 128;
}

// The last thing on the page is the 12-point symbol; its bottom row of modules is one solid
// line, the symbol's width. Null when the page shows nothing.
QImage lowestSymbol(const QImage& page, int rows, int cols) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    for (int y = grey.height() - 1; y >= 0; --y) {
        int left = -1, right = -1;
        for (int x = 0; x < grey.width(); ++x) {
            if (dark(grey, x, y)) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        if (left >= 0) {
            const int width = right - left + 1;
            const int height = width * rows / cols;
            return grey.copy(left, y + 1 - height, width, height);
        }
    }
    return QImage();
}

} // namespace

// Stands in for the desktop's viewer: remembers what it was asked to open, and whether the file
// was complete by then.
class ViewerStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    QList<qint64> sizes;

public slots:
    void open(const QUrl& url) {
        opened.append(url);
        sizes.append(QFileInfo(url.toLocalFile()).size());
    }
};

class TestPageTest : public QObject {
    Q_OBJECT

private:
    ModalBoxWatcher dialogs;
    ViewerStandIn viewer;
    QTemporaryDir folder;

    void printToPdf(EncoderDialog& window, const QString& path) {
        widgetOf<QCheckBox>(window, "cbPrintPDF")->setChecked(true);
        dialogs.answerDialog = [path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QStringLiteral("Print to PDF File"));
            QCOMPARE(files->nameFilters(), QStringList{"PDF Files (*.pdf)"});
            if (!path.isEmpty()) {
                files->selectFile(path);
                dialog->accept();
            }
        };
        QTest::mouseClick(widgetOf<QPushButton>(window, "buttonPrint"), Qt::LeftButton);
    }

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler("file", &viewer, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }

    void init() {
        clearSettings();
        dialogs.forget();
        viewer.opened.clear();
        viewer.sizes.clear();
    }

    void pdfHoldsThePage() {
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText("Lot 4711\nBest before");
        const QString path = folder.filePath("page.pdf");
        printToPdf(window, path);

        QCOMPARE(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(viewer.sizes[0], QFileInfo(path).size()); // finished before it was opened
        QVERIFY(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+1\\n")));
        const QString text = run("pdftotext", {path, "-"});
        const QString flat = text.simplified();
        for (const char* expected :
             {"Glyphwell Test Page", "Glyphwell 5.0 is the ultimate tool box",
              "within a distinct perimeter pattern.", "Below is the print result by using",
              "see user manual.", "Data Encoded:", "Lot 4711", "Best before",
              "Typeface:", "VTN DareZovuze5", "4 points:", "8 points:", "12 points:"}) {
            QVERIFY2(flat.contains(QString::fromLatin1(expected)), expected);
        }
        // Every line of the barcode string, in each of the three cells.
        DataMatrixResult result = nullptr;
        QCOMPARE(DataMatrixEncode("Lot 4711\nBest before", 30, &result), 0);
        const QStringList lines =
            QString::fromLatin1(DataMatrixResultGetBarcodeString2(result, "\n")).split('\n');
        DestroyDataMatrixEncodeResult(result);
        const QString compact = QString(text).remove(' ');
        for (const QString& line : lines) {
            QVERIFY2(compact.count(line) >= 3, qPrintable(line));
        }
    }

    void cancelledPdfDialogWritesNothing() {
        EncoderDialog window;
        printToPdf(window, QString());
        QCOMPARE(dialogs.otherDialogsSeen, 1);
        QVERIFY(viewer.opened.isEmpty());
        QVERIFY(folder.isValid());
    }

    // A file that cannot be opened: nothing is drawn onto the painter that did not begin, no
    // box tells of it, and the viewer is still asked for the chosen name.
    void unwritablePdfDrawsNothing() {
        QTest::failOnWarning(QRegularExpression("not active"));
        EncoderDialog window;
        const QString path = folder.filePath("no-such-folder/page.pdf");
        printToPdf(window, path);

        QCOMPARE(dialogs.otherDialogsSeen, 1);
        QVERIFY(dialogs.boxes().isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void printDialogCancelledPrintsNothing() {
        EncoderDialog window;
        const char* shown = nullptr;
        dialogs.answerDialog = [&](QDialog* dialog) {
            shown = dialog->metaObject()->className();
            QVERIFY(dialog->parentWidget() == nullptr);
            dialog->reject();
        };
        QTest::mouseClick(widgetOf<QPushButton>(window, "buttonPrint"), Qt::LeftButton);
        QCOMPARE(dialogs.otherDialogsSeen, 1);
        QVERIFY(qstrcmp(shown, "QPrintDialog") == 0 || qstrcmp(shown, "QUnixPrintDialog") == 0);
        QVERIFY(viewer.opened.isEmpty());
    }

    // Last, as it adds the barcode font to the program: with a font whose glyphs draw the
    // columns, the page's cells are symbols, and a decoder reads them off the rendered page.
    void barcodeCellsAreSymbols() {
        const QString font = folder.filePath("barcode-font.ttf");
        QCOMPARE(QProcess::execute(BARCODE_FONT_PYTHON, {BARCODE_FONT_MAKER, font}), 0);
        QVERIFY(QFontDatabase::addApplicationFont(font) >= 0);
        EncoderDialog window;
        const QString data = QStringLiteral("Fixture font 1234");
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(data);
        const QString path = folder.filePath("symbols.pdf");
        printToPdf(window, path);
        QVERIFY(run("pdffonts", {path}).contains("VTNDareZovuze5"));

        const QString page = folder.filePath("symbols");
        QCOMPARE(QProcess::execute("pdftoppm", {"-gray", "-r", "300", "-singlefile", path, page}),
                 0);
        QImage rendered(page + ".pgm");
        QVERIFY(!rendered.isNull());
        const ActualSize size = readActualSize(window);
        const QImage symbol = lowestSymbol(rendered, size.rows, size.cols);
        QVERIFY(!symbol.isNull());
        const oracle::Decoded decoded = decodePicture(symbol, size.rows, size.cols);
        QVERIFY2(decoded.ok, decoded.error.c_str());
        QCOMPARE(QString::fromStdString(bytesOf(decoded)), data);
    }
};

QUILLERY_TEST_MAIN(TestPageTest)
#include "TestPageTest.moc"
