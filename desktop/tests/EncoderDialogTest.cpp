// The main window: start-up choices from the settings, key handling, the about label, the
// meta-object's slots, the built-in pictures.
#include "EncoderDialog.h"
#include "LabelClickable.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "VersionLetter.h"
#include "WindowProbe.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Every push button on the window, so a key test can check that none of them fired.
const char* const kAllButtons[] = {"buttonCopyEMF", "buttonCopyRTF", "buttonHelp",
                                   "buttonExport",  "buttonOptions", "buttonPrint"};

} // namespace

class EncoderDialogTest : public QObject {
    Q_OBJECT

private:
    ModalBoxWatcher boxes;

private slots:
    void init() {
        clearSettings();
        boxes.forget();
    }

    void startupChoices_data() {
        QTest::addColumn<QVariant>("storedSizeId");
        QTest::addColumn<QVariant>("storedFontSize");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<int>("fontSizeIndex");
        QTest::addColumn<QString>("xDimension");

        // An invalid QVariant means the key is left out of the store.
        const QVariant absent;
        const QString eightPoints = QStringLiteral("<b>27.78 mils<br/>0.706 mm");
        // With nothing stored, the window selects index 1, "Auto (30)", and font size index 2, 8
        // points. The X-dimension text is a quarter of the point size: 2 points = 2000 / 72 ≈
        // 27.78 mils, and 27.78 x 0.0254 ≈ 0.706 mm.
        QTest::newRow("empty store")
            << absent << absent << 1 << "     Auto (30)" << 2 << eightPoints;
        // Size id n sits at index n + 2, after the two auto items, so id 5 is at index 7.
        QTest::newRow("size id 5")
            << QVariant(5) << absent << 7 << "   20 x 20 ( 5)" << 2 << eightPoints;
        QTest::newRow("size id 29")
            << QVariant(29) << absent << 31 << "   16 x 48 (29)" << 2 << eightPoints;
        // 31 matches the first auto item, at index 0.
        QTest::newRow("auto 31") << QVariant(31) << absent << 0 << "     Auto (31)" << 2
                                 << eightPoints;
        // A stored value that matches no item leaves the combo with no selection (index -1) and
        // empty text.
        QTest::newRow("size id 99 matches no item")
            << QVariant(99) << absent << -1 << "" << 2 << eightPoints;
        QTest::newRow("4 points") << absent << QVariant(400) << 1 << "     Auto (30)" << 0
                                  << "<b>13.89 mils<br/>0.353 mm";
        QTest::newRow("12 points") << absent << QVariant(1200) << 1 << "     Auto (30)" << 4
                                   << "<b>41.67 mils<br/>1.058 mm";
        // With no font size selected, the X-dimension shows zero in both units.
        QTest::newRow("font size 13 points matches no item")
            << absent << QVariant(1300) << 1 << "     Auto (30)" << -1
            << "<b>0.00 mils<br/>0.000 mm";
    }

    void startupChoices() {
        QFETCH(QVariant, storedSizeId);
        QFETCH(QVariant, storedFontSize);
        QFETCH(int, sizeIndex);
        QFETCH(QString, sizeText);
        QFETCH(int, fontSizeIndex);
        QFETCH(QString, xDimension);
        QSettings settings;
        if (storedSizeId.isValid()) {
            settings.setValue("gui/DefaultSizeID", storedSizeId);
        }
        if (storedFontSize.isValid()) {
            settings.setValue("gui/DefaultFontSize", storedFontSize);
        }
        settings.sync();
        // A snapshot of the keys before the window exists, compared afterwards.
        const QStringList storedKeys = settings.allKeys();

        EncoderDialog window;
        auto* sizes = widgetOf<QComboBox>(window, "comboSizeID");
        QCOMPARE(sizes->currentIndex(), sizeIndex);
        QCOMPARE(sizes->currentText(), sizeText);
        QCOMPARE(widgetOf<QComboBox>(window, "comboFontSize")->currentIndex(), fontSizeIndex);
        QCOMPARE(widgetOf<QLabel>(window, "labelXDim")->text(), xDimension);
        QVERIFY(boxes.boxes().isEmpty());
        QSettings after;
        QCOMPARE(after.allKeys(), storedKeys); // the window only reads
    }

    void listsCarryTheirItemData() {
        EncoderDialog window;
        auto* sizes = widgetOf<QComboBox>(window, "comboSizeID");
        // The list holds 32 items: the two auto items (31, then 30), followed by ids 0 to 29 in
        // order.
        QCOMPARE(sizes->count(), 32);
        QCOMPARE(sizes->itemData(0).toInt(), 31);
        QCOMPARE(sizes->itemData(1).toInt(), 30);
        for (int id = 0; id < 30; ++id) {
            QCOMPARE(sizes->itemData(id + 2).toInt(), id);
        }
        QCOMPARE(sizes->itemText(2), QStringLiteral("   10 x 10 ( 0)"));
        QCOMPARE(sizes->itemText(25), QStringLiteral(" 144 x 144 (23)"));
        QCOMPARE(sizes->itemText(26), QStringLiteral("    8 x 18 (24)"));

        auto* fonts = widgetOf<QComboBox>(window, "comboFont");
        QCOMPARE(fonts->count(), 1);
        QCOMPARE(fonts->itemText(0), QStringLiteral("VTN DareZovuze5"));
        auto* fontSizes = widgetOf<QComboBox>(window, "comboFontSize");
        const QStringList texts{"4 points", "6 points", "8 points", "10 points", "12 points"};
        QCOMPARE(fontSizes->count(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(fontSizes->itemText(i), texts[i]);
            // Item data is in hundredths of a point, the same unit as the stored
            // gui/DefaultFontSize (400 for 4 points).
            QCOMPARE(fontSizes->itemData(i).toInt(), (4 + 2 * i) * 100);
        }
    }

    // The layout fits the form's size, so the window opens at it.
    void windowFrame() {
        EncoderDialog window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window must open at the form's own size.
        QCOMPARE(window.size(), QSize(526, 399));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillery"));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        // The window icon offers a single 16 x 16 size.
        QCOMPARE(window.windowIcon().availableSizes(), QList<QSize>{QSize(16, 16)});
    }

    void builtInPicturesAreSymbols_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("modules");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("window icon")
            << ":/encoder-gui-window-icon.png" << 16 << 16 << QByteArray("Quillery");
        QTest::newRow("about logo")
            << ":/images/datamatrix-logo.png" << 72 << 18 << QByteArray("Veltrin Quillery");
    }

    // Each picture must decode as a symbol with the given module count per side: 16 pixels over 16
    // modules is one pixel each, and 72 over 18 is four.
    void builtInPicturesAreSymbols() {
        QFETCH(QString, resource);
        QFETCH(int, side);
        QFETCH(int, modules);
        QFETCH(QByteArray, data);
        const QImage picture(resource);
        QCOMPARE(picture.size(), QSize(side, side));
        QCOMPARE(picture.format(), QImage::Format_Indexed8); // a palette PNG
        const oracle::Decoded decoded = decodePicture(picture, modules, modules);
        QVERIFY2(decoded.ok, decoded.error.c_str());
        QCOMPARE(QByteArray::fromStdString(bytesOf(decoded)), data);
    }

    // A key that reaches the window itself: Escape goes on unaccepted, any other stays accepted;
    // neither closes the window nor presses a button.
    void keysReachingTheWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("letter") << int(Qt::Key_A) << true;
    }

    void keysReachingTheWindow() {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        EncoderDialog window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy accepts(&window, &QDialog::accepted);
        QSignalSpy rejects(&window, &QDialog::rejected);
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (const char* name : kAllButtons) {
            clicks.push_back(std::make_unique<QSignalSpy>(widgetOf<QPushButton>(window, name),
                                                          &QPushButton::clicked));
        }

        // sendEvent delivers the key straight to the window and shows whether it was accepted.
        // Escape goes on unaccepted to the parent, and every other key stays accepted.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        QCOMPARE(press.isAccepted(), accepted);
        // Then a full press and release through QTest, after which the window must still be open
        // with no button pressed.
        QTest::keyClick(&window, Qt::Key(key));

        QVERIFY(window.isVisible());
        QCOMPARE(accepts.count() + rejects.count(), 0);
        for (const auto& spy : clicks) {
            QCOMPARE(spy->count(), 0);
        }
    }

    void aboutLabelTakesEveryButton_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }

    void aboutLabelTakesEveryButton() {
        QFETCH(int, button);
        EncoderDialog window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* about = widgetOf<LabelClickable>(window, "labelAboutLink");
        QSignalSpy clicked(about, &LabelClickable::clicked);
        QTest::mouseClick(about, Qt::MouseButton(button));
        QCOMPARE(clicked.count(), 1);

        // Held down, moved and let go: still the one click of the press.
        QTest::mousePress(about, Qt::MouseButton(button));
        QTest::mouseMove(about, QPoint(2, 2));
        QTest::mouseRelease(about, Qt::MouseButton(button));
        QCOMPARE(clicked.count(), 2);
    }

    void slotsInTheirOrder() {
        // Listed in declaration order; methodOffset skips everything inherited, so index i is the
        // class's own i-th method.
        const QStringList signatures{"onAboutLinkClicked()",      "onOptionsButtonClicked()",
                                     "onHelpButtonClicked()",     "onPrintButtonClicked()",
                                     "onExportButtonClicked()",   "onCopyEMFButtonClicked()",
                                     "onCopyRTFButtonClicked()",  "onFontSizeComboChange(int)",
                                     "onSizeIDComboChange(int)",  "onModifierByteChange(QString)",
                                     "keyPressEvent(QKeyEvent*)", "onDataEncodedChanged()",
                                     "showMessageBox(QString)"};
        const QStringList parameters{"",      "",      "",     "",  "", "",      "",
                                     "index", "index", "text", "e", "", "strMsg"};
        const QMetaObject& meta = EncoderDialog::staticMetaObject;
        QCOMPARE(meta.className(), "EncoderDialog");
        // The class adds these 13 slots and no other method.
        QCOMPARE(meta.methodCount() - meta.methodOffset(), signatures.size());
        for (int i = 0; i < signatures.size(); ++i) {
            const QMetaMethod method = meta.method(meta.methodOffset() + i);
            QCOMPARE(QString::fromLatin1(method.methodSignature()), signatures[i]);
            QCOMPARE(QString::fromLatin1(method.parameterNames().join(',')), parameters[i]);
            QCOMPARE(method.methodType(), QMetaMethod::Slot);
            QCOMPARE(method.access(), QMetaMethod::Private);
        }
        // The class declares no properties of its own.
        QCOMPARE(meta.propertyCount(), meta.propertyOffset());

        const QMetaObject& label = LabelClickable::staticMetaObject;
        QCOMPARE(label.className(), "LabelClickable");
        // LabelClickable adds exactly one method, its clicked() signal.
        QCOMPARE(label.methodCount() - label.methodOffset(), 1);
        QCOMPARE(label.method(label.methodOffset()).methodSignature(), QByteArray("clicked()"));
        QCOMPARE(label.method(label.methodOffset()).methodType(), QMetaMethod::Signal);
    }

    void showMessageBoxShowsTheText() {
        EncoderDialog window;
        // The call works by name, even though the slot is private, because it is listed in the
        // meta-object.
        QMetaObject::invokeMethod(&window, "showMessageBox", Q_ARG(QString, "a message"));
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("a message"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes.boxes()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The message box has no owner.
        QVERIFY(boxes.boxes()[0].owner.isNull());
    }

    // The letter's code is 96 plus the number's low byte, kept to 8 bits: 1 gives 'a', and 0x0102
    // keeps 2 and gives 'b'. 200 gives 296 − 256 = 40, which is '('. 160 gives 256, which wraps to
    // code 0. Zero alone gives an empty string.
    void versionLetters_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("letter");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("1") << 1 << "a";
        QTest::newRow("2") << 2 << "b";
        QTest::newRow("26") << 26 << "z";
        QTest::newRow("low byte only") << 0x0102 << "b";
        QTest::newRow("wraps past 255") << 200 << "(";
        QTest::newRow("wraps to code 0") << 160 << QString(QChar(0));
    }

    void versionLetters() {
        QFETCH(int, number);
        QFETCH(QString, letter);
        QCOMPARE(versionLetter(static_cast<unsigned short>(number)), letter);
    }
};

QUILLERY_TEST_MAIN(EncoderDialogTest)
#include "EncoderDialogTest.moc"
