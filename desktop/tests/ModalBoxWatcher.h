// Closes every modal message box that opens while it lives, as a person would with OK, and
// remembers what each one showed. No test waits on a person.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QPointer<QWidget> owner;
};

class ModalBoxWatcher : public QObject {
public:
    ModalBoxWatcher();
    const QList<SeenBox>& boxes() const { return seen; }
    void forget() { seen.clear(); }

private:
    void closeOpenBox();

    QTimer timer;
    QList<SeenBox> seen;
};
