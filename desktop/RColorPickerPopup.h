// The drop-down of the colour picker: the toolkit's named colours in a grid of eleven a row under
// the title "Standard", and a "More..." button for the standard colour dialog.
#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// One swatch as last painted, for hit tests.
struct ColorCell {
    QColor color;
    QRectF rect;
};

class RColorPickerPopup : public QFrame {
    Q_OBJECT
public:
    explicit RColorPickerPopup(QWidget* parent = nullptr);
    ~RColorPickerPopup() override;

    void drawCell(QPainter* painter, const QRectF& rect, QString text, bool highlighted);

signals:
    void selected(QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(const QColor& chosen);

    QColor color;
    QStringList colorNames;
    QList<ColorCell> cells;
    QRectF moreRect;
};
