// Another program pastes what the copy buttons put on the desktop's clipboard: xclip, in its own
// process, lists the targets and reads each one while this program serves the selection (run
// under a virtual X server).
#include "DesktopClipboard.h"
#include "EncoderDialog.h"
#include "ModalBoxWatcher.h"
#include "TestMain.h"
#include "WindowProbe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// xclip's output; the event loop runs meanwhile, so this program can answer it.
QByteArray paste(const QStringList& arguments) {
    // "-o" prints the clipboard selection; the extra arguments pick the target to read.
    QProcess xclip;
    xclip.start("xclip", QStringList{"-selection", "clipboard", "-o"} + arguments);
    // waitForFinished would block the event loop, and this process owns the selection, so xclip
    // would never get its answer; qWaitFor keeps handling events while it polls for up to 30
    // seconds. On failure the function returns empty bytes, which then fail the comparisons.
    if (!xclip.waitForStarted() ||
        !QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 30000) ||
        xclip.exitCode() != 0) {
        qWarning("xclip %s failed: %s", qPrintable(arguments.join(' ')),
                 xclip.readAllStandardError().constData());
        return {};
    }
    return xclip.readAllStandardOutput();
}

// TARGETS lists the formats the selection's owner offers, one per line.
QList<QByteArray> targets() {
    return paste({"-t", "TARGETS"}).split('\n');
}

} // namespace

class ClipboardX11Test : public QObject {
    Q_OBJECT

private:
    ModalBoxWatcher boxes;

    // Fills the data box first so the button has text to encode, then presses the named copy
    // button.
    void copy(EncoderDialog& window, const char* button) {
        widgetOf<QPlainTextEdit>(window, "editDataEncoded")->setPlainText("Paste me");
        QTest::mouseClick(widgetOf<QPushButton>(window, button), Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        // The selection has to be served over X11, so the run stops unless the xcb platform is in
        // use; the desktop clipboard is installed before any window is made.
        QVERIFY(QGuiApplication::platformName() == "xcb");
        installDesktopClipboard();
    }

    void init() { clearSettings(); }

    void richTextAndText() {
        EncoderDialog window;
        copy(window, "buttonCopyRTF");
        const QMimeData* ours = QGuiApplication::clipboard()->mimeData();
        QVERIFY(ours->hasText());

        const QList<QByteArray> offered = targets();
        for (const char* target : {"text/rtf", "text/richtext", "text/plain", "UTF8_STRING"}) {
            QVERIFY2(offered.contains(target), target);
        }
        QVERIFY(!offered.contains("image/emf"));
        QCOMPARE(paste({"-t", "text/rtf"}), ours->data("text/rtf"));
        // text/richtext is another name for the same document and yields the text/rtf bytes.
        QCOMPARE(paste({"-t", "text/richtext"}), ours->data("text/rtf"));
        QVERIFY(paste({"-t", "text/rtf"}).startsWith("{\\rtf1"));
        // The plain text, CRLF line ends included, comes back unchanged through UTF8_STRING.
        QCOMPARE(paste({"-t", "UTF8_STRING"}), ours->text().toLatin1());
        QVERIFY(ours->text().contains("\r\n"));
    }

    void metafile() {
        EncoderDialog window;
        copy(window, "buttonCopyEMF");
        const QByteArray bits = QGuiApplication::clipboard()->mimeData()->data("image/emf");
        // An enhanced metafile's header holds the signature " EMF" at byte offset 40, so this
        // shows the bytes are a metafile.
        QCOMPARE(bits.mid(40, 4), QByteArray(" EMF"));

        const QList<QByteArray> offered = targets();
        QVERIFY(offered.contains("image/emf"));
        QVERIFY(offered.contains("image/x-emf"));
        // A metafile copy replaces the earlier rich text; it does not sit beside it.
        QVERIFY(!offered.contains("text/rtf"));
        QCOMPARE(paste({"-t", "image/emf"}), bits);
        QCOMPARE(paste({"-t", "image/x-emf"}), bits);
    }
};

QUILLERY_TEST_MAIN(ClipboardX11Test)
#include "ClipboardX11Test.moc"
