// The live preview: what is typed or chosen is encoded at once, and the preview's picture is the
// symbol of it, read back by a decoder.
#include "EncoderDialog.h"
#include "ModalBoxWatcher.h"
#include "PreviewPicture.h"
#include "TestMain.h"
#include "WindowProbe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

namespace {

// The text of the box the window shows when encoding fails.
const char kErrorText[] = "Error in creating barcodes.";
// The buttons that act on a finished symbol; they are expected to be enabled or disabled together.
const char* const kOutputButtons[] = {"buttonCopyEMF", "buttonCopyRTF", "buttonExport",
                                      "buttonPrint"};

// The bytes expected for data that stays within Latin-1, one byte for each character.
std::string latin1Of(const QString& text) {
    return text.toLatin1().toStdString();
}

// A null first picture never counts as the same, so two missing pictures can't pass as equal; both
// go to RGB32 so only pixel colours are compared.
bool samePicture(const QImage& a, const QImage& b) {
    return !a.isNull() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// True only when all four buttons are in the requested state.
bool outputButtonsEnabled(QWidget& window, bool enabled) {
    for (const char* name : kOutputButtons) {
        if (widgetOf<QPushButton>(window, name)->isEnabled() != enabled) {
            return false;
        }
    }
    return true;
}

// Clears with a real key press and then types, so each change reaches the window as a user's edit
// would.
void replaceData(QWidget& window, const QString& text) {
    auto* data = widgetOf<QPlainTextEdit>(window, "editDataEncoded");
    data->selectAll();
    QTest::keyClick(data, Qt::Key_Backspace);
    typeText(data, text);
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private:
    ModalBoxWatcher boxes;

    // The preview decodes to the bytes and has the module size asked for.
    void checkPreview(QWidget& window, const std::string& bytes, int modulePixels) {
        // The symbol's rows and columns set both the expected picture size and the decoder's grid;
        // for example, a 12 x 12 symbol at 2 pixels a module must be 24 by 24.
        const ActualSize size = readActualSize(window);
        QVERIFY(size.ok);
        const QImage picture = previewImage(window);
        QCOMPARE(picture.size(), QSize(size.cols * modulePixels, size.rows * modulePixels));
        const oracle::Decoded decoded = decodePicture(picture, size.rows, size.cols);
        QVERIFY2(decoded.ok, decoded.error.c_str());
        QCOMPARE(bytesOf(decoded), bytes);
    }

private slots:
    void init() {
        clearSettings();
        boxes.forget();
    }

    void startsWithASymbol() {
        EncoderDialog window;
        // The window opens with data already in place; it is compared byte for byte as Latin-1.
        const QString initial = widgetOf<QPlainTextEdit>(window, "editDataEncoded")->toPlainText();
        QVERIFY(!initial.isEmpty());
        QVERIFY(outputButtonsEnabled(window, true));
        checkPreview(window, latin1Of(initial), 2);
        QVERIFY(widgetOf<QTextEdit>(window, "editBarcode")->toHtml().contains("barcode2.png"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    void typedData_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes");
        // Expected bytes: Latin-1 text as one byte per character, text beyond Latin-1 as its UTF-8
        // form behind a three-byte prefix, and a no-break space as a plain space.
        QTest::newRow("letters and digits") << "Lot 4711" << QByteArray("Lot 4711");
        QTest::newRow("two lines") << "AB\nCD" << QByteArray("AB\nCD");
        QTest::newRow("Latin-1 letter") << QString::fromUtf8("Grüße")
                                        << QByteArray("Gr\xFC\xDF"
                                                      "e");
        QTest::newRow("beyond Latin-1") << QString::fromUtf8("5 €")
                                        << QByteArray("\xEF\xBB\xBF"
                                                      "5 \xE2\x82\xAC");
        QTest::newRow("no-break space") << QString::fromUtf8("A\u00A0B") << QByteArray("A B");
    }

    void typedData() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        EncoderDialog window;
        auto* data = widgetOf<QPlainTextEdit>(window, "editDataEncoded");
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Backspace);
        typeText(data, typed);
        checkPreview(window, bytes.toStdString(), 2);
        QVERIFY(boxes.boxes().isEmpty());
    }

    void fontSizeSetsModulePixels_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("modulePixels");
        QTest::addColumn<QString>("xDimension");
        // The x-dimension is a quarter of the point size: 4 pt is 4/72 in, about 55.56 mils, and a
        // quarter is 13.89 mils, or 0.353 mm. Module pixels step 1, 1, 2, 2, 3.
        QTest::newRow("4 points") << 0 << 1 << "<b>13.89 mils<br/>0.353 mm";
        QTest::newRow("6 points") << 1 << 1 << "<b>20.83 mils<br/>0.529 mm";
        QTest::newRow("8 points") << 2 << 2 << "<b>27.78 mils<br/>0.706 mm";
        QTest::newRow("10 points") << 3 << 2 << "<b>34.72 mils<br/>0.882 mm";
        QTest::newRow("12 points") << 4 << 3 << "<b>41.67 mils<br/>1.058 mm";
    }

    void fontSizeSetsModulePixels() {
        QFETCH(int, index);
        QFETCH(int, modulePixels);
        QFETCH(QString, xDimension);
        EncoderDialog window;
        replaceData(window, "Font size");
        auto* fontSizes = widgetOf<QComboBox>(window, "comboFontSize");
        // Start from another item, so that choosing this one is a change.
        fontSizes->setCurrentIndex(index == 4 ? 0 : 4);
        fontSizes->setCurrentIndex(index);
        QCOMPARE(widgetOf<QLabel>(window, "labelXDim")->text(), xDimension);
        checkPreview(window, "Font size", modulePixels);
    }

    // The size item and the modifier byte make the SizeID word: the preview shows what the
    // library draws for the word, or the error box and the previous symbol.
    void symbolChoices_data() {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QString>("modifier");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("word"); // -1: the encode fails
        QTest::addColumn<QString>("sizeName");

        const QString longer = QStringLiteral("Part 0815 lot 4711 best before 2027");
        // Size index to code, as the rows show: 0 gives 31, 1 gives 30, 2 gives 0 and 7 gives 5.
        // The modifier sits in the second byte, so 0x05 at index 7 makes 5 | 0x500 = 0x505.
        QTest::newRow("defaults give 30") << 1 << "0x00"
                                          << "ABCDEF" << 30 << "12 x 12";
        QTest::newRow("Auto (31) allows rectangles") << 0 << "0x00"
                                                     << "ABCDEF" << 31 << "8 x 18";
        // Size 0 with a plain modifier lets the library pick a larger square; with 0x80 the same
        // data at 10 x 10 is expected to fail.
        QTest::newRow("10 x 10 grows to fit") << 2 << "0x00" << longer << 0 << "22 x 22";
        QTest::newRow("ASCII at 20 x 20") << 7 << "0x05"
                                          << "ABCDEFGHIJ" << (5 | 0x500) << "20 x 20";
        QTest::newRow("exact C40 at 20 x 20") << 7 << "0x81"
                                              << "ABCDEFGHIJ" << (5 | 0x8100) << "20 x 20";
        QTest::newRow("bits 12 to 14 are ignored") << 1 << "0x70"
                                                   << "ABCDEF" << (30 | 0x7000) << "12 x 12";
        QTest::newRow("exact 10 x 10 too small") << 2 << "0x80" << longer << -1 << "";
        // Selectors 7, 9 and 15 in the modifier's low four bits are refused, while 0 and 5 are
        // taken.
        QTest::newRow("selector 7") << 1 << "0x07"
                                    << "ABCDEF" << -1 << "";
        QTest::newRow("selector 9") << 1 << "0x09"
                                    << "ABCDEF" << -1 << "";
        QTest::newRow("selector 15") << 1 << "0x0F"
                                     << "ABCDEF" << -1 << "";
    }

    void symbolChoices() {
        QFETCH(int, sizeIndex);
        QFETCH(QString, modifier);
        QFETCH(QString, data);
        QFETCH(int, word);
        QFETCH(QString, sizeName);
        EncoderDialog window;
        replaceData(window, data);
        // Data and size are set first, so the picture and size label recorded below belong to a
        // valid symbol made before the modifier changes.
        widgetOf<QComboBox>(window, "comboSizeID")->setCurrentIndex(sizeIndex);
        const QImage before = previewImage(window);
        const QString sizeBefore = widgetOf<QLabel>(window, "labelActualSize")->text();
        QVERIFY(boxes.boxes().isEmpty());

        widgetOf<QLineEdit>(window, "ModifierByte")->setText(modifier);
        if (word < 0) {
            // A refused word shows one box and leaves both the previous picture and the size label
            // unchanged.
            QCOMPARE(boxes.boxes().size(), 1);
            QCOMPARE(boxes.boxes()[0].text, QString::fromLatin1(kErrorText));
            QVERIFY(samePicture(previewImage(window), before));
            QCOMPARE(widgetOf<QLabel>(window, "labelActualSize")->text(), sizeBefore);
            return;
        }
        QVERIFY(boxes.boxes().isEmpty());
        // A word that is taken must give exactly the library's own drawing of that word, then the
        // expected size and a decode back to the data.
        QVERIFY(samePicture(previewImage(window),
                            libraryPicture(latin1Of(data), std::uint32_t(word), 2)));
        const ActualSize size = readActualSize(window);
        QVERIFY(size.ok);
        QCOMPARE(QStringLiteral("%1 x %2").arg(size.rows).arg(size.cols), sizeName);
        checkPreview(window, latin1Of(data), 2);
    }

    // Each character typed into the modifier field refreshes: "7" makes the invalid selector
    // 0x07 on the way to the valid 0x70.
    void modifierTypedCharacterByCharacter() {
        EncoderDialog window;
        replaceData(window, "ABCDEF");
        const QImage before = previewImage(window);
        auto* modifier = widgetOf<QLineEdit>(window, "ModifierByte");
        // With the text selected, pressing 7 leaves "0x7", so each key press produces a new
        // modifier value.
        modifier->setFocus();
        modifier->selectAll();
        QTest::keyClick(modifier, Qt::Key_7);
        QCOMPARE(modifier->text(), QStringLiteral("0x7"));
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(samePicture(previewImage(window), before));

        // The error comes back with every refresh until the choice is valid again.
        typeText(widgetOf<QPlainTextEdit>(window, "editDataEncoded"), "G");
        // Typing into the data refreshes with the same invalid modifier, which brings the box a
        // second time.
        QCOMPARE(boxes.boxes().size(), 2);

        QTest::keyClick(modifier, Qt::Key_0);
        QCOMPARE(modifier->text(), QStringLiteral("0x70"));
        QCOMPARE(widgetOf<QPlainTextEdit>(window, "editDataEncoded")->toPlainText(), "ABCDEFG");
        // The valid 0x70 brings no new box, and the picture is the library's drawing of the new
        // data with bits 12 to 14 set.
        QCOMPARE(boxes.boxes().size(), 2);
        QVERIFY(samePicture(previewImage(window), libraryPicture("ABCDEFG", 30 | 0x7000, 2)));
    }

    void errorBoxOverTheActiveWindow() {
        EncoderDialog window;
        // Shown and active, so the error box can be checked to belong to this window.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // 0x0A puts selector 10 in the low four bits, which is expected to be refused like 7, 9
        // and 15.
        widgetOf<QLineEdit>(window, "ModifierByte")->setText("0x0A");
        QCOMPARE(boxes.boxes().size(), 1);
        const SeenBox& box = boxes.boxes()[0];
        QCOMPARE(box.title, QStringLiteral("Quillery"));
        QCOMPARE(box.text, QString::fromLatin1(kErrorText));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.owner.data(), &window);
    }

    void emptyDataKeepsTheSymbol() {
        EncoderDialog window;
        replaceData(window, "Keep me");
        const QImage before = previewImage(window);
        const QString sizeBefore = widgetOf<QLabel>(window, "labelActualSize")->text();
        auto* data = widgetOf<QPlainTextEdit>(window, "editDataEncoded");
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Backspace);
        QVERIFY(data->toPlainText().isEmpty());
        // Empty data disables the output buttons without encoding: no box appears, and the old
        // picture and size label stay.
        QVERIFY(outputButtonsEnabled(window, false));
        QVERIFY(samePicture(previewImage(window), before));
        QCOMPARE(widgetOf<QLabel>(window, "labelActualSize")->text(), sizeBefore);
        QVERIFY(boxes.boxes().isEmpty());

        // One typed character is enough to enable the buttons again and to encode.
        QTest::keyClicks(data, "X");
        QVERIFY(outputButtonsEnabled(window, true));
        checkPreview(window, "X", 2);
    }

    void storedColours() {
        QSettings settings;
        settings.setValue("gui/ForeColor", QColor(0, 0, 128));
        settings.setValue("gui/BackColor", QColor(255, 255, 0, 17)); // alpha is not used
        // sync writes the values out before the window reads its own settings.
        settings.sync();
        EncoderDialog window;
        replaceData(window, "Colours");
        const QImage picture = previewImage(window);
        QSet<QRgb> colours;
        // Every pixel is collected, so the check proves the picture holds the two stored colours
        // and nothing else.
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                colours.insert(picture.pixel(x, y));
            }
        }
        QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 128), qRgb(255, 255, 0)}));
        QVERIFY(samePicture(picture, libraryPicture("Colours", 30, 2, 0x000080, 0xFFFF00)));
    }

    // A stored default that matches no item: no size item reads as size byte 0, no font-size
    // item as 0 pixels a module, which draws no picture; neither is reported.
    void choicesWithoutItem() {
        QSettings settings;
        // 99 and 1300 match no item in their combos.
        settings.setValue("gui/DefaultSizeID", 99);
        settings.setValue("gui/DefaultFontSize", 1300);
        settings.sync();
        EncoderDialog window;
        replaceData(window, "No items");
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(previewImage(window).isNull());
        const ActualSize size = readActualSize(window);
        QVERIFY(size.ok);
        QCOMPARE(size.sizeId, 2); // 14 x 14, searched up from 10 x 10

        // Index 2 is the 8-point item, 2 pixels a module, so a picture appears, drawn with size
        // word 0.
        widgetOf<QComboBox>(window, "comboFontSize")->setCurrentIndex(2);
        QVERIFY(samePicture(previewImage(window), libraryPicture("No items", 0, 2)));
    }

    void noPictureForZeroModulePixels() {
        DataMatrixResult result = nullptr;
        QCOMPARE(DataMatrixEncode("x", 30, &result), 0);
        // Zero pixels a module gives a null image; 3 pixels gives 30 by 30, ten modules a side.
        QVERIFY(paintPreviewPicture(result, 0, 0, 0xFFFFFF).isNull());
        QCOMPARE(paintPreviewPicture(result, 3, 0, 0xFFFFFF).size(), QSize(30, 30));
        DestroyDataMatrixEncodeResult(result);
    }
};

QUILLERY_TEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
