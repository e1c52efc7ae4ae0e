#include "RColorPicker.h"

#include "RColorPickerPopup.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>

RColorPicker::RColorPicker(QWidget* parent) : QPushButton(parent) {
    popup = new RColorPickerPopup(nullptr); // a window of its own
    popup->setObjectName(QStringLiteral("popup"));
    connect(popup, &RColorPickerPopup::selected, this, &RColorPicker::on_popup_selected);
    setMinimumWidth(100);
    color = Qt::black;
}

// The popup has no parent, so it goes with its picker here.
RColorPicker::~RColorPicker() {
    delete popup;
}

void RColorPicker::on_popup_selected(QColor chosen) {
    color = chosen;
    update();
}

// Any button's release opens the popup under the picker's bottom-left corner.
void RColorPicker::mouseReleaseEvent(QMouseEvent*) {
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
}

// Always drawn as a plain button, pressed or not: swatch, name and drop-down arrow.
void RColorPicker::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.features |= QStyleOptionButton::HasMenu;
    QImage swatch(40, 10, QImage::Format_ARGB32);
    swatch.fill(color);
    option.icon = QIcon(QPixmap::fromImage(swatch));
    option.iconSize = QSize(40, 10);
    option.text = color.name();
    QPainter painter(this);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}
