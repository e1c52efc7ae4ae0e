#include "LabelClickable.h"

LabelClickable::LabelClickable(QWidget* parent, Qt::WindowFlags f) : QLabel(parent, f) {}

LabelClickable::~LabelClickable() = default;

// The press is the click: the label itself never sees it.
void LabelClickable::mousePressEvent(QMouseEvent*) {
    emit clicked();
}
