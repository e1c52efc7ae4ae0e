// Copy (EMF) and Copy (RTF): what lands in the clipboard store, and what the desktop's clipboard
// is handed from it.
#include "DesktopClipboard.h"
#include "EncoderDialog.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "WindowProbe.h"

#include "compat/clipboard.h"
#include "compat/memory_stream.h"
#include "compat/metafile.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace {

const char kData[] = "Copy me";

// The three formats read back from the clipboard store, each empty when the store holds no data in
// that format.
struct StoreContents {
    QByteArray metafile; // empty when the store holds none
    QByteArray text;     // the block's bytes, NUL included
    QByteArray richText; // likewise
};

// Copies the whole global block, so its full size, terminating NUL included, is compared as well.
QByteArray blockBytes(HANDLE data) {
    const auto block = static_cast<HGLOBAL>(data);
    const QByteArray bytes(static_cast<const char*>(GlobalLock(block)),
                           static_cast<qsizetype>(GlobalSize(block)));
    GlobalUnlock(block);
    return bytes;
}

// The first call, with no buffer, returns the size in bytes; the second fills a buffer of that
// size.
QByteArray metafileBits(HENHMETAFILE metafile) {
    QByteArray bits(static_cast<qsizetype>(GetEnhMetaFileBits(metafile, 0, nullptr)), '\0');
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()),
                       reinterpret_cast<BYTE*>(bits.data()));
    return bits;
}

// If the clipboard cannot be opened, all three fields stay empty. Each format is read on its own.
// Registering "Rich Text Format" by name returns the id already registered under that name.
StoreContents readStore() {
    StoreContents contents;
    if (!OpenClipboard(nullptr)) {
        return contents;
    }
    if (HANDLE metafile = GetClipboardData(CF_ENHMETAFILE)) {
        contents.metafile = metafileBits(static_cast<HENHMETAFILE>(metafile));
    }
    if (HANDLE text = GetClipboardData(CF_TEXT)) {
        contents.text = blockBytes(text);
    }
    if (HANDLE rich = GetClipboardData(RegisterClipboardFormatA("Rich Text Format"))) {
        contents.richText = blockBytes(rich);
    }
    CloseClipboard();
    return contents;
}

// Run before each test, so each test reads only what its own copy put there.
void emptyStore() {
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
}

// What the library makes for the data at this module size and resolution.
QByteArray libraryMetafile(int moduleSize, int dpi) {
    DataMatrixResult result = nullptr;
    DataMatrixEncode(kData, 30, &result);
    HENHMETAFILE metafile = PaintDataMatrixImageEMF(result, moduleSize, dpi, 0x000000, 0xFFFFFF);
    DestroyDataMatrixEncodeResult(result);
    const QByteArray bits = metafileBits(metafile);
    DeleteEnhMetaFile(metafile);
    return bits;
}

// The symbol's rows as text, joined by CRLF.
std::string libraryBarcodeString(const char* data, std::uint32_t word) {
    DataMatrixResult result = nullptr;
    DataMatrixEncode(data, word, &result);
    const std::string text = DataMatrixResultGetBarcodeString2(result, "\r\n");
    DestroyDataMatrixEncodeResult(result);
    return text;
}

void click(QWidget& window, const char* button) {
    QTest::mouseClick(widgetOf<QPushButton>(window, button), Qt::LeftButton);
}

} // namespace

class CopyTest : public QObject {
    Q_OBJECT

private:
    ModalBoxWatcher boxes;

private slots:
    // Installed once, before any window exists, so copies reach the desktop clipboard as well as
    // the store.
    void initTestCase() { installDesktopClipboard(); }

    void init() {
        clearSettings();
        emptyStore();
        boxes.forget();
    }

    void metafileModuleFollowsFontSize_data() {
        QTest::addColumn<int>("fontIndex");
        QTest::addColumn<int>("moduleSize");
        QTest::newRow("4 points") << 0 << 35;
        QTest::newRow("6 points") << 1 << 52;
        QTest::newRow("8 points") << 2 << 70;
        QTest::newRow("10 points") << 3 << 88;
        QTest::newRow("12 points") << 4 << 105;
    }

    void metafileModuleFollowsFontSize() {
        QFETCH(int, fontIndex);
        QFETCH(int, moduleSize);
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        widgetOf<QComboBox>(window, "comboFontSize")->setCurrentIndex(fontIndex);
        click(window, "buttonCopyEMF");
        const StoreContents store = readStore();
        QVERIFY(!store.metafile.isEmpty());
        // The expected bits are the library's own output at the row's module size and 600 dpi, so
        // any other size or resolution fails the comparison.
        QCOMPARE(store.metafile, libraryMetafile(moduleSize, 600));
        // An EMF copy puts no text in the store, and the desktop clipboard gets the metafile under
        // both names but no text.
        QVERIFY(store.text.isEmpty());

        const QMimeData* desktop = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(desktop->data("image/emf"), store.metafile);
        QCOMPARE(desktop->data("image/x-emf"), store.metafile);
        QVERIFY(!desktop->hasText());
    }

    void metafileResolutionFromSettings_data() {
        QTest::addColumn<QString>("storedDpi");
        QTest::addColumn<int>("dpi");
        QTest::newRow("300") << "300" << 300;
        // An empty stored string becomes 0 dpi.
        QTest::newRow("empty text reads as 0") << "" << 0;
    }

    void metafileResolutionFromSettings() {
        QFETCH(QString, storedDpi);
        QFETCH(int, dpi);
        // Written before the window is made, because the window reads the resolution from this
        // setting.
        QSettings().setValue("gui/TargetDPI", storedDpi);
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        click(window, "buttonCopyEMF");
        // Below 1 dpi the library makes no metafile and leaves the clipboard alone; the copy
        // reports nothing either way.
        QCOMPARE(readStore().metafile, libraryMetafile(70, dpi));
        QCOMPARE(readStore().metafile.isEmpty(), dpi < 1);
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The rich text byte for byte, for a square and for a symbol only 8 modules high.
    void richTextDocument_data() {
        QTest::addColumn<int>("fontIndex");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QByteArray>("sizeWord");
        QTest::addColumn<int>("lines");
        QTest::newRow("4 points, 16 x 16") << 0 << 5 << QByteArray("\\fs8 ") << 4;
        QTest::newRow("6 points") << 1 << 5 << QByteArray("\\fs12 ") << 4;
        QTest::newRow("8 points") << 2 << 5 << QByteArray("\\fs16 ") << 4;
        QTest::newRow("10 points") << 3 << 5 << QByteArray("\\fs20 ") << 4;
        QTest::newRow("12 points, 8 x 32") << 4 << 26 << QByteArray("\\fs24 ") << 2;
    }

    void richTextDocument() {
        QFETCH(int, fontIndex);
        QFETCH(int, sizeIndex);
        QFETCH(QByteArray, sizeWord);
        QFETCH(int, lines);
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        widgetOf<QComboBox>(window, "comboSizeID")->setCurrentIndex(sizeIndex);
        widgetOf<QComboBox>(window, "comboFontSize")->setCurrentIndex(fontIndex);
        click(window, "buttonCopyRTF");

        // Uses the size combo's item data, which is the same size word the copy used.
        const std::string barcode = libraryBarcodeString(
            kData,
            std::uint32_t(widgetOf<QComboBox>(window, "comboSizeID")->currentData().toInt()));
        const QByteArray rows = QByteArray::fromStdString(barcode);
        // n CRLF separators mean n + 1 rows: a 4-line symbol has three.
        QCOMPARE(rows.count("\r\n") + 1, lines);
        QByteArray expected = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil"
                              "\\fcharset0 VTN DareZovuze5;}}\r\n\\viewkind4\\uc1\\pard\\f0" +
                              sizeWord;
        // Splitting on LF leaves the CR at the end of every piece but the last. For example
        // "A\r\nB" becomes "A\r\\par\r\n" followed by "B\\par\r\n".
        const QList<QByteArray> pieces = rows.split('\n');
        for (const QByteArray& piece : pieces) {
            expected += piece + "\\par\r\n"; // all but the last piece still end in CR
        }
        expected += "}\r\n";

        const StoreContents store = readStore();
        // Blocks in the store end in NUL. The desktop clipboard gets the same bytes without it.
        QCOMPARE(store.richText, expected + '\0');
        QCOMPARE(store.text, rows + '\0');
        QVERIFY(store.metafile.isEmpty());

        const QMimeData* desktop = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(desktop->text().toLatin1(), rows);
        QCOMPARE(desktop->data("text/rtf"), expected);
        QCOMPARE(desktop->data("text/richtext"), expected);
    }

    // unrtf, a real reader of the format, finds the barcode string's lines.
    void richTextReadsBack() {
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        click(window, "buttonCopyRTF");
        QTemporaryDir folder;
        QFile file(folder.filePath("copy.rtf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QGuiApplication::clipboard()->mimeData()->data("text/rtf"));
        file.close();

        QProcess unrtf;
        unrtf.start("unrtf", {"--text", file.fileName()});
        // Blocking is fine here, because unrtf reads a file and needs nothing from this process's
        // event loop.
        QVERIFY(unrtf.waitForFinished(30000));
        QCOMPARE(unrtf.exitCode(), 0);
        const QList<QByteArray> output = unrtf.readAllStandardOutput().split('\n');
        // Only lines after the first line of 17 dashes are taken as the document, and empty lines
        // are dropped.
        const qsizetype rule = output.indexOf(QByteArray(17, '-'));
        QVERIFY(rule >= 0);
        QList<QByteArray> lines;
        for (qsizetype i = rule + 1; i < output.size(); ++i) {
            if (!output[i].isEmpty()) {
                lines.append(output[i]);
            }
        }
        const QByteArray barcode = QByteArray::fromStdString(libraryBarcodeString(kData, 30));
        QCOMPARE(lines, QByteArray(barcode).replace("\r\n", "\n").split('\n'));
    }

    void copiesKeepTheLastGoodSymbol() {
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText(kData);
        // Setting this text raises one message box but leaves the last encoded symbol in place.
        widgetOf<QLineEdit>(window, "ModifierByte")->setText("0x07"); // fails: symbol kept
        QCOMPARE(boxes.boxes().size(), 1);
        click(window, "buttonCopyRTF");
        const StoreContents first = readStore();
        // Both copies hold the symbol encoded before the failing change, at the auto size word 30.
        QCOMPARE(first.text, QByteArray::fromStdString(libraryBarcodeString(kData, 30)) + '\0');
        click(window, "buttonCopyRTF");
        const StoreContents second = readStore();
        QCOMPARE(second.text, first.text);
        QCOMPARE(second.richText, first.richText);
    }
};

QUILLERY_TEST_MAIN(CopyTest)
#include "CopyTest.moc"
