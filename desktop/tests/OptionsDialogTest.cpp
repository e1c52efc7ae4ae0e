// The options dialog: what it shows from the store, what it writes back on every way of closing,
// the resolution field's validator, and the preview refresh after it closes.
#include "OptionsDialog.h"
#include "EncoderDialog.h"
#include "ModalBoxWatcher.h"
#include "RColorPicker.h"
#include "TestMain.h"
#include "WindowProbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the dialog modally; act works on it while it is open and then closes it.
void runDialog(QSettings& settings, const std::function<void(OptionsDialog&)>& act) {
    // The dialog gets the caller's store. The zero-delay timer fires only once exec has started
    // its loop, so act sees the dialog open.
    OptionsDialog dialog(&settings, nullptr);
    QTimer::singleShot(0, &dialog, [&] {
        act(dialog);
        if (dialog.isVisible()) { // a failed check returned early
            dialog.reject();
        }
    });
    dialog.exec();
}

// Every key in the store with its value, so a test can check both what was written and how many
// keys there are.
QVariantMap storeContents() {
    QSettings settings;
    QVariantMap contents;
    for (const QString& key : settings.allKeys()) {
        contents.insert(key, settings.value(key));
    }
    return contents;
}

} // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT

private:
    ModalBoxWatcher boxes;

private slots:
    void init() {
        // Starts each test from an empty store and a watcher with no handler and no boxes.
        clearSettings();
        boxes.forget();
    }

    void emptyStoreShowsTheDefaults() {
        QSettings settings;
        runDialog(settings, [](OptionsDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
            QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
            auto* pixels = widgetOf<QComboBox>(dialog, "comboPixels");
            // Nine items, 1 to 9 pixels a module, with 2 pixels chosen when nothing is stored.
            QCOMPARE(pixels->count(), 9);
            QCOMPARE(pixels->itemText(0), QStringLiteral("1 pixel"));
            QCOMPARE(pixels->itemText(8), QStringLiteral("9 pixels"));
            QCOMPARE(pixels->currentText(), QStringLiteral("2 pixels"));
            QCOMPARE(widgetOf<RColorPicker>(dialog, "colorFront")->color.name(), "#000000");
            QCOMPARE(widgetOf<RColorPicker>(dialog, "colorBack")->color.name(), "#ffffff");
            QCOMPARE(widgetOf<QLineEdit>(dialog, "editModuleSize")->text(), "20 mils");
            QCOMPARE(widgetOf<QLineEdit>(dialog, "editResolution")->text(), "600");
            auto* update = widgetOf<QCheckBox>(dialog, "cbCheckUpdate");
            // The update option is hidden but still carries a value, and that value is saved.
            QVERIFY(update->isHidden());
            QVERIFY(update->isChecked());
            QVERIFY(storeContents().isEmpty()); // nothing is written while it is open
            dialog.reject();
        });
        const QVariantMap stored = storeContents();
        // Closing with reject writes all six keys, each with its default. The resolution is stored
        // as text, not as a number.
        QCOMPARE(stored.size(), 6);
        QCOMPARE(stored["gui/PixelsPerModule"].toInt(), 2);
        QCOMPARE(stored["gui/ForeColor"].value<QColor>(), QColor(0, 0, 0));
        QCOMPARE(stored["gui/BackColor"].value<QColor>(), QColor(255, 255, 255));
        QCOMPARE(stored["gui/ModuelSize"].toString(), "20 mils");
        QCOMPARE(stored["gui/TargetDPI"], QVariant(QStringLiteral("600")));
        QCOMPARE(stored["checkupdate"].toBool(), true);
    }

    // Cancel, Escape and the title bar's close button save just as OK does.
    void everyWayOfClosingSaves_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
    }

    void everyWayOfClosingSaves() {
        QFETCH(QString, how);
        QSettings settings;
        runDialog(settings, [&](OptionsDialog& dialog) {
            // Index 6 is the seventh item, "7 pixels", which is stored as 7.
            widgetOf<QComboBox>(dialog, "comboPixels")->setCurrentIndex(6);
            widgetOf<RColorPicker>(dialog, "colorBack")->color = QColor(255, 255, 0);
            widgetOf<RColorPicker>(dialog, "colorFront")->color = QColor(0, 0, 128);
            auto* size = widgetOf<QLineEdit>(dialog, "editModuleSize");
            size->clear();
            // Typed as key presses so the validators act as they would for a user; "abc" is
            // accepted and stored as typed.
            QTest::keyClicks(size, "abc");
            auto* resolution = widgetOf<QLineEdit>(dialog, "editResolution");
            resolution->clear();
            QTest::keyClicks(resolution, "20"); // below the bottom: kept as typed
            auto* buttons = widgetOf<QDialogButtonBox>(dialog, "buttonBox");
            if (how == "ok") {
                buttons->button(QDialogButtonBox::Ok)->click();
            } else if (how == "cancel") {
                buttons->button(QDialogButtonBox::Cancel)->click();
            } else if (how == "escape") {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                dialog.close();
            }
        });
        const QVariantMap stored = storeContents();
        // The same values are expected whichever of the four ways closed the dialog.
        QCOMPARE(stored["gui/PixelsPerModule"].toInt(), 7);
        QCOMPARE(stored["gui/BackColor"].value<QColor>(), QColor(255, 255, 0));
        QCOMPARE(stored["gui/ForeColor"].value<QColor>(), QColor(0, 0, 128));
        QCOMPARE(stored["gui/ModuelSize"].toString(), "abc");
        QCOMPARE(stored["gui/TargetDPI"].toString(), "20");
    }

    void storedValuesShownAndKept_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("shown");
        QTest::newRow("7 pixels") << "gui/PixelsPerModule" << QVariant(7) << "comboPixels"
                                  << "7 pixels";
        // 12 matches no item, so the combo shows no text; the stored 12 must still survive an OK.
        QTest::newRow("12 pixels: no item")
            << "gui/PixelsPerModule" << QVariant(12) << "comboPixels"
            << "";
        // The validator limits typing only; a stored 5000 is shown as it is.
        QTest::newRow("5000 dpi beyond the validator")
            << "gui/TargetDPI" << QVariant("5000") << "editResolution"
            << "5000";
        QTest::newRow("any module size")
            << "gui/ModuelSize" << QVariant("0.5 mm") << "editModuleSize"
            << "0.5 mm";
        QTest::newRow("update off") << "checkupdate" << QVariant(false) << "cbCheckUpdate"
                                    << "false";
    }

    void storedValuesShownAndKept() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, widget);
        QFETCH(QString, shown);
        QSettings settings;
        settings.setValue(key, stored);
        runDialog(settings, [&](OptionsDialog& dialog) {
            // The object name is looked up as Latin-1 bytes; the control's type then decides how
            // the shown value is read.
            QWidget* control = widgetOf<QWidget>(dialog, widget.toLatin1().constData());
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                QCOMPARE(combo->currentText(), shown);
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                QCOMPARE(edit->text(), shown);
            } else {
                QCOMPARE(qobject_cast<QCheckBox*>(control)->isChecked() ? "true" : "false", shown);
            }
            dialog.accept();
        });
        // Compared as strings, so an int, a bool and text from the table all match after the round
        // trip; for example, false reads back as "false".
        QCOMPARE(QSettings().value(key).toString(), stored.toString());
    }

    void resolutionValidator_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Keys that would make the text invalid are dropped: the minus is refused, leaving 300,
        // and a fifth digit after 1000 is refused. 20 is below the bottom but passes as
        // intermediate while typing.
        QTest::newRow("minus refused") << "-300"
                                       << "300";
        QTest::newRow("10000 refused") << "10000"
                                       << "1000";
        QTest::newRow("20 accepted while typing") << "20"
                                                  << "20";
        QTest::newRow("3600") << "3600"
                              << "3600";
    }

    void resolutionValidator() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QSettings settings;
        runDialog(settings, [&](OptionsDialog& dialog) {
            auto* resolution = widgetOf<QLineEdit>(dialog, "editResolution");
            resolution->clear();
            QTest::keyClicks(resolution, typed);
            QCOMPARE(resolution->text(), kept);
            dialog.reject();
        });
        // Whatever the field kept is what reject stores.
        QCOMPARE(QSettings().value("gui/TargetDPI").toString(), kept);
    }

    // The Options button: the dialog runs over the window, and the preview draws the colours it
    // saved as soon as it closes, Cancel or not.
    void optionsButtonRefreshesThePreview() {
        EncoderDialog window;
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText("Options");
        // Runs while the options dialog is open over the window; it changes only the background
        // colour and then cancels.
        boxes.answerDialog = [](QDialog* dialog) {
            // The class name shows that the button opened the options dialog and not some other
            // dialog.
            QCOMPARE(dialog->metaObject()->className(), "OptionsDialog");
            widgetOf<RColorPicker>(*dialog, "colorBack")->color = QColor(255, 255, 0);
            dialog->reject();
        };
        QTest::mouseClick(widgetOf<QPushButton>(window, "buttonOptions"), Qt::LeftButton);
        QCOMPARE(boxes.otherDialogsSeen, 1);
        QCOMPARE(QSettings().value("gui/BackColor").value<QColor>(), QColor(255, 255, 0));
        // Expected: the library's drawing of the same text with size word 30 and 2 pixels a
        // module, black on the new yellow. Both sides are converted to RGB32 so a difference in
        // image format alone can't fail the comparison.
        QCOMPARE(previewImage(window).convertToFormat(QImage::Format_RGB32),
                 libraryPicture("Options", 30, 2, 0x000000, 0xFFFF00)
                     .convertToFormat(QImage::Format_RGB32));
    }
};

QUILLERY_TEST_MAIN(OptionsDialogTest)
#include "OptionsDialogTest.moc"
