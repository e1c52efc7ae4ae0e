// The colour picker and its popup: geometry, hit tests with both edges included, the hover
// frame, "More...", Escape and what the picker shows.
#include "ModalBoxWatcher.h"
#include "RColorPicker.h"
#include "RColorPickerPopup.h"
#include "TestMain.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>

namespace {

// The picker's popup, painted once so that its cells and "More..." button are laid out.
RColorPickerPopup* openPopup(RColorPicker& picker) {
    // Any mouse click on the picker opens the popup.
    QTest::mouseClick(&picker, Qt::LeftButton);
    auto* popup = picker.findChild<RColorPickerPopup*>(); // never: it has no parent
    if (popup == nullptr) {
        // Falls back to the visible top-level widget named "popup".
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "popup" && window->isVisible()) {
                popup = qobject_cast<RColorPickerPopup*>(window);
            }
        }
    }
    if (popup != nullptr) {
        popup->grab();
    }
    return popup;
}

} // namespace

class ColourPickerTest : public QObject {
    Q_OBJECT

private:
    ModalBoxWatcher dialogs;

    struct Opened {
        RColorPicker picker;
        RColorPickerPopup* popup = nullptr;
    };

private slots:
    // The watcher's counts and answer are reset, so otherDialogsSeen counts only this test's
    // dialogs.
    void init() { dialogs.forget(); }

    void popupGeometry() {
        QCOMPARE(QColor::colorNames().size(), 148);
        RColorPicker picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        RColorPickerPopup* popup = openPopup(picker);
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->size(), QSize(232, 335));
        QCOMPARE(popup->windowType(), Qt::Popup);
        QCOMPARE(picker.color, QColor(Qt::black));
        QVERIFY(picker.minimumWidth() == 100);
    }

    // Presses at popup positions: the colour chosen, or none, and whether the popup stays.
    void presses_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("chosen"); // empty: nothing chosen
        QTest::addColumn<bool>("staysOpen");
        // Swatches start at (8, 23) on a 20 pixel pitch, and both 8 and 24 fall inside the first;
        // 26 lies in the gap and 28 starts the second. The last swatch, (88, 283), is 8 + 4 x 20
        // across and 23 + 13 x 20 down.
        QTest::newRow("first swatch, far corner") << QPoint(24, 39) << "aliceblue" << false;
        QTest::newRow("first swatch, near corner") << QPoint(8, 23) << "aliceblue" << false;
        QTest::newRow("between swatches") << QPoint(26, 30) << "" << true;
        QTest::newRow("second swatch") << QPoint(28, 23) << "antiquewhite" << false;
        QTest::newRow("last swatch, row 13 column 4") << QPoint(88, 283) << "yellowgreen" << false;
        QTest::newRow("beside the last swatch") << QPoint(110, 290) << "" << true;
        QTest::newRow("transparent") << QPoint(168, 263) << "transparent" << false;
        QTest::newRow("title") << QPoint(50, 10) << "" << true;
        // 240 lies past the 232 pixel width, and y = 335 is one past the last row of a 335 pixel
        // height: a press outside closes the popup and chooses nothing.
        QTest::newRow("outside") << QPoint(240, 10) << "" << false;
        QTest::newRow("just outside, bottom") << QPoint(5, 335) << "" << false;
    }

    void presses() {
        QFETCH(QPoint, at);
        QFETCH(QString, chosen);
        QFETCH(bool, staysOpen);
        RColorPicker picker;
        // A colour no cell holds, so an unchanged value proves that no choice was applied.
        picker.color = QColor(1, 2, 3);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        RColorPickerPopup* popup = openPopup(picker);
        QVERIFY(popup);
        QSignalSpy selected(popup, &RColorPickerPopup::selected);
        QSignalSpy clicked(&picker, &QPushButton::clicked);
        QTest::mousePress(popup, Qt::LeftButton, {}, at);
        QCOMPARE(popup->isVisible(), staysOpen);
        // A press inside the popup must never count as a click of the picker button.
        QCOMPARE(clicked.count(), 0);
        if (chosen.isEmpty()) {
            QCOMPARE(selected.count(), 0);
            QCOMPARE(picker.color, QColor(1, 2, 3));
            return;
        }
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected[0][0].value<QColor>(), QColor(chosen));
        QCOMPARE(picker.color, QColor(chosen));
        // The transparent cell gives alpha 0 over black RGB.
        if (chosen == "transparent") {
            QCOMPARE(picker.color.alpha(), 0);
            QCOMPARE(picker.color.name(), QStringLiteral("#000000"));
        }
    }

    void moreOpensTheColourDialog_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("accept");
        // The "More..." button takes presses on both of its corner pixels, (4, 308) and (228,
        // 328).
        QTest::newRow("accepted, top-left corner") << QPoint(4, 308) << true;
        QTest::newRow("accepted, bottom-right corner") << QPoint(228, 328) << true;
        QTest::newRow("cancelled") << QPoint(100, 318) << false;
    }

    void moreOpensTheColourDialog() {
        QFETCH(QPoint, at);
        QFETCH(bool, accept);
        RColorPicker picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        RColorPickerPopup* popup = openPopup(picker);
        QVERIFY(popup);
        QColor startColour;
        // Answers the colour dialog the press opens: it records the dialog's starting colour, sets
        // (10, 20, 30), then accepts or cancels.
        dialogs.answerDialog = [&](QDialog* dialog) {
            auto* colours = qobject_cast<QColorDialog*>(dialog);
            QVERIFY(colours);
            startColour = colours->currentColor();
            colours->setCurrentColor(QColor(10, 20, 30));
            accept ? colours->accept() : colours->reject();
        };
        QSignalSpy selected(popup, &RColorPickerPopup::selected);
        QTest::mousePress(popup, Qt::LeftButton, {}, at);
        QCOMPARE(dialogs.otherDialogsSeen, 1);
        QCOMPARE(startColour, QColor(Qt::white)); // not the picker's colour
        QCOMPARE(selected.count(), accept ? 1 : 0);
        // Accepting closes the popup and applies the dialog's colour; cancelling leaves the popup
        // open and the picker at its default black.
        QCOMPARE(popup->isVisible(), !accept);
        QCOMPARE(picker.color, accept ? QColor(10, 20, 30) : QColor(Qt::black));
    }

    void escapeClosesThePopup() {
        RColorPicker picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        RColorPickerPopup* popup = openPopup(picker);
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(picker.color, QColor(Qt::black));
    }

    void anyReleaseOpensButSpaceDoesNot_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }

    // A mouse release of any button opens the popup even with no press before it, while Space with
    // focus on the picker does not.
    void anyReleaseOpensButSpaceDoesNot() {
        QFETCH(int, button);
        RColorPicker picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        picker.setFocus();
        QTest::keyClick(&picker, Qt::Key_Space);
        // Checks the same way openPopup does, by a visible top-level widget named "popup".
        auto popupShown = [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == "popup" && window->isVisible()) {
                    return true;
                }
            }
            return false;
        };
        QVERIFY(!popupShown());
        QTest::mouseRelease(&picker, Qt::MouseButton(button));
        QVERIFY(popupShown());
    }

    // With the mouse over a swatch its 20 x 20 frame is blue; over "More..." the button is
    // yellow.
    void hoverFrame() {
        RColorPicker picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        RColorPickerPopup* popup = openPopup(picker);
        QVERIFY(popup);
        // Puts the real cursor inside the first swatch. (6, 31) is on the left edge of its 20 x 20
        // frame and (16, 21) on the top edge.
        QCursor::setPos(popup->mapToGlobal(QPoint(16, 31))); // first swatch
        const QImage overSwatch = popup->grab().toImage();
        QCOMPARE(overSwatch.pixelColor(6, 31), QColor(Qt::blue));
        QCOMPARE(overSwatch.pixelColor(16, 21), QColor(Qt::blue));
        QCOMPARE(overSwatch.pixelColor(46, 31), QColor(Qt::white)); // not around the second
        // Inside "More...", which stays light grey while the cursor is elsewhere.
        QCOMPARE(overSwatch.pixelColor(10, 312), QColor(Qt::lightGray));

        QCursor::setPos(popup->mapToGlobal(QPoint(100, 318))); // "More..."
        const QImage overMore = popup->grab().toImage();
        QCOMPARE(overMore.pixelColor(10, 312), QColor(Qt::yellow));
        QCOMPARE(overMore.pixelColor(6, 31), QColor(Qt::white));
    }
};

QUILLERY_TEST_MAIN(ColourPickerTest)
#include "ColourPickerTest.moc"
