// A label that reports a press of any mouse button as a click, for links drawn as rich text.
#pragma once

#include <QLabel>

class LabelClickable : public QLabel {
    Q_OBJECT
public:
    explicit LabelClickable(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~LabelClickable() override;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
