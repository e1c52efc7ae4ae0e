// The settings readers: defaults for absent keys, and what stored values read as.
#include "Settings.h"
#include "TestMain.h"

#include <QTest>

#include <functional>

using Reader = std::function<QVariant(const QSettings&)>;
// Registers the std::function type with Qt's meta-type system so that QTest data columns can carry
// it and QFETCH can read it back.
Q_DECLARE_METATYPE(Reader)

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so each row starts from an empty store; without it a key written
    // by an earlier row would break the later absent-key rows.
    void init() { clearSettings(); }

    // Each row gives a key, a value to write or none, a reader, and what the reader must return:
    // absent rows check the defaults, the others check how stored values convert.
    void readers_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored"); // invalid: the key is absent
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QVariant>("expected");

        // A default-constructed QVariant is invalid, and readers() takes that to mean the key is
        // never written.
        const QVariant absent;
        // Every reader is wrapped to the same signature and returns a QVariant, so a single
        // expected column can hold ints, colours, strings and booleans.
        const Reader pixels = [](const QSettings& s) { return QVariant(readPixelsPerModule(s)); };
        const Reader fore = [](const QSettings& s) { return QVariant(readForeColor(s)); };
        const Reader back = [](const QSettings& s) { return QVariant(readBackColor(s)); };
        const Reader moduleSize = [](const QSettings& s) {
            return QVariant(readModuleSizeText(s));
        };
        const Reader dpiText = [](const QSettings& s) { return QVariant(readTargetDpiText(s)); };
        const Reader dpi = [](const QSettings& s) { return QVariant(readTargetDpi(s)); };
        const Reader update = [](const QSettings& s) { return QVariant(readCheckUpdate(s)); };
        const Reader sizeId = [](const QSettings& s) { return QVariant(readDefaultSizeId(s)); };
        const Reader fontSize = [](const QSettings& s) { return QVariant(readDefaultFontSize(s)); };

        QTest::newRow("pixels absent") << "gui/PixelsPerModule" << absent << pixels << QVariant(2);
        QTest::newRow("pixels 7") << "gui/PixelsPerModule" << QVariant(7) << pixels << QVariant(7);
        QTest::newRow("fore absent")
            << "gui/ForeColor" << absent << fore << QVariant(QColor(0, 0, 0));
        QTest::newRow("fore stored")
            << "gui/ForeColor" << QVariant(QColor(1, 2, 3)) << fore << QVariant(QColor(1, 2, 3));
        // A stored string that is not a colour reads as an invalid QColor(), not as black, so the
        // default applies only when the key is missing.
        QTest::newRow("fore not a colour")
            << "gui/ForeColor" << QVariant("no colour") << fore << QVariant(QColor());
        QTest::newRow("back absent")
            << "gui/BackColor" << absent << back << QVariant(QColor(255, 255, 255));
        QTest::newRow("module size absent")
            << "gui/ModuelSize" << absent << moduleSize << QVariant("20 mils");
        // The leading space survives, which shows the text is returned as stored, without trimming
        // or parsing.
        QTest::newRow("module size kept as text")
            << "gui/ModuelSize" << QVariant(" 0.5 mm") << moduleSize << QVariant(" 0.5 mm");
        QTest::newRow("dpi text absent") << "gui/TargetDPI" << absent << dpiText << QVariant("600");
        // Both readers use the same key: the text reader's default is the string "600", and the
        // numeric reader's default is the number 600.
        QTest::newRow("dpi absent") << "gui/TargetDPI" << absent << dpi << QVariant(600);
        QTest::newRow("dpi text 300") << "gui/TargetDPI" << QVariant("300") << dpi << QVariant(300);
        // Empty text and "high" both read as 0, not 600, because the default covers only a missing
        // key and a failed conversion gives zero.
        QTest::newRow("dpi empty text") << "gui/TargetDPI" << QVariant("") << dpi << QVariant(0);
        QTest::newRow("dpi not a number")
            << "gui/TargetDPI" << QVariant("high") << dpi << QVariant(0);
        // This key has no "gui/" prefix, unlike the others; checkUpdateLivesAtTheTop depends on
        // that.
        QTest::newRow("update absent") << "checkupdate" << absent << update << QVariant(true);
        QTest::newRow("update off")
            << "checkupdate" << QVariant(false) << update << QVariant(false);
        QTest::newRow("size id absent") << "gui/DefaultSizeID" << absent << sizeId << QVariant(30);
        QTest::newRow("size id 5") << "gui/DefaultSizeID" << QVariant(5) << sizeId << QVariant(5);
        QTest::newRow("font size absent")
            << "gui/DefaultFontSize" << absent << fontSize << QVariant(800);
    }

    // Written by one store object, read by a fresh one: the values pass through the file.
    void readers() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(Reader, reader);
        QFETCH(QVariant, expected);
        if (stored.isValid()) {
            // The writer lives only inside this block, so it is destroyed and its change written
            // before the reader below is created.
            QSettings writer;
            writer.setValue(key, stored);
        }
        const QSettings settings;
        QCOMPARE(reader(settings), expected);
    }

    void checkUpdateLivesAtTheTop() {
        QSettings writer;
        writer.setValue("checkupdate", false);
        writer.setValue("gui/TargetDPI", "300");
        // Both objects stay alive together here, so sync() is what puts the values into the file
        // before the second object reads it.
        writer.sync();
        QSettings reader;
        // TargetDPI was written under "gui/", so it shows up as the group "gui" and not as a
        // top-level key.
        QCOMPARE(reader.childKeys(), QStringList{"checkupdate"});
        QCOMPARE(reader.childGroups(), QStringList{"gui"});
    }

    void encoderColourDropsAlpha_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<uint>("word");
        QTest::newRow("black") << QColor(0, 0, 0) << 0x000000u;
        QTest::newRow("white") << QColor(255, 255, 255) << 0xFFFFFFu;
        // Red 0x12, green 0x34 and blue 0x56 with alpha 200 give 0x123456: red sits in the highest
        // of the three bytes, and alpha is not in the word.
        QTest::newRow("red highest") << QColor(0x12, 0x34, 0x56, 200) << 0x123456u;
    }

    void encoderColourDropsAlpha() {
        QFETCH(QColor, colour);
        QFETCH(uint, word);
        QCOMPARE(toEncoderColour(colour), word);
    }
};

QUILLERY_TEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
