/*
 * Polls every 5 ms for the active modal widget and closes it, because a modal exec would otherwise
 * block the test. A message box is recorded, then closed with OK, or rejected if it has no OK
 * button; any other dialog is counted, passed to answerDialog, and rejected if it is still
 * visible.
 */
#include "ModalBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxWatcher::ModalBoxWatcher() {
    connect(&timer, &QTimer::timeout, this, &ModalBoxWatcher::closeOpenBox);
    timer.start(5);
}

void ModalBoxWatcher::closeOpenBox() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            ++otherDialogsSeen;
            if (answerDialog) {
                answerDialog(dialog);
            }
            if (dialog->isVisible()) { // unanswered, or a failed check returned early
                dialog->reject();
            }
        }
        return;
    }
    seen.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                 box->parentWidget(), box->iconPixmap(), box});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}
