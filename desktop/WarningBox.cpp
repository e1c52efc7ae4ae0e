/*
 * Shows a modal warning box over the active window and waits until it closes.
 */
#include "WarningBox.h"

#include <QApplication>
#include <QMessageBox>

void showWarningBox(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillery"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
