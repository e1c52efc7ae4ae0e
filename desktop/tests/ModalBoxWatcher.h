// Closes every modal message box that opens while it lives, as a person would with OK, and
// remembers what each one showed; any other modal dialog goes to a handler that answers it
// (by default it is cancelled). No test waits on a person.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QPointer<QWidget> owner;
    QPixmap iconPixmap;
    QPointer<QMessageBox> box;
};

class ModalBoxWatcher : public QObject {
public:
    ModalBoxWatcher();
    const QList<SeenBox>& boxes() const { return seen; }
    // Back to the start: nothing seen, no handler.
    void forget() {
        seen.clear();
        answerDialog = nullptr;
        otherDialogsSeen = 0;
    }
    // Answers the next modal dialogs that are not message boxes; it must close them.
    std::function<void(QDialog*)> answerDialog;
    int otherDialogsSeen = 0;

private:
    void closeOpenBox();

    QTimer timer;
    QList<SeenBox> seen;
};
