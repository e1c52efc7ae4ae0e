// A colour button: a swatch of its current colour, the colour's #rrggbb name and a drop-down
// arrow; a mouse release opens the named-colour popup below it.
#pragma once

#include <QColor>
#include <QPushButton>

class RColorPickerPopup;

class RColorPicker : public QPushButton {
    Q_OBJECT
public:
    explicit RColorPicker(QWidget* parent = nullptr);
    ~RColorPicker() override;

public slots:
    void on_popup_selected(QColor color);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RColorPickerPopup* popup;

public:
    // The current colour; its owner reads and sets it directly (setting it does not repaint).
    QColor color;
};
