#include "ModalBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxWatcher::ModalBoxWatcher() {
    connect(&timer, &QTimer::timeout, this, &ModalBoxWatcher::closeOpenBox);
    timer.start(5);
}

void ModalBoxWatcher::closeOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    seen.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                 box->parentWidget()});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}
