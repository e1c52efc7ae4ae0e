// Quillery: type data, see its Data Matrix symbol, copy, export or print it.
#include "DesktopClipboard.h"
#include "EncoderDialog.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The settings live under these names; they are set before anything reads a setting.
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrin"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("veltrin.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillery"));
    installDesktopClipboard();
    int exitCode = 0;
    {
        EncoderDialog window(nullptr);
        window.setVisible(true);
        exitCode = app.exec();
    }
    return exitCode;
}
