/*
 * Prepares the environment for every desktop test program and then runs its tests. It creates a
 * temporary settings folder, chooses the off-screen platform unless one is already set, and sets
 * the application names. Tests start only after a check confirms that QSettings resolves to a file
 * inside that folder.
 */
#include "TestMain.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

int runQuilleryTest(int argc, char** argv, const std::function<int(int, char**)>& run) {
    // The store's folder is read once, at the first QSettings, so it is set before all else.
    QTemporaryDir config;
    if (!config.isValid()) {
        std::fprintf(stderr, "cannot make a private settings folder\n");
        return 1;
    }
    // On Unix-like systems QSettings builds its native file path from this variable, so the store
    // lands in the temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillery"));
    // Stops the run if the store resolves anywhere outside the temporary folder.
    if (!QSettings().fileName().startsWith(config.path())) {
        std::fprintf(stderr, "the settings store is not the private one: %s\n",
                     qPrintable(QSettings().fileName()));
        return 1;
    }
    return run(argc, argv);
}

// Both clear() and sync() are needed, so that the empty state reaches the file before a later
// QSettings reads it.
void clearSettings() {
    QSettings settings;
    settings.clear();
    settings.sync();
}
