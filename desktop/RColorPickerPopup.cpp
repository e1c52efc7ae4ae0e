/*
 * Paints the named colours as a grid of swatches and a "More..." button, records where each swatch
 * landed, and hit-tests presses against those records to emit the chosen colour and close. Mouse
 * tracking makes every move repaint, and each paint reads the cursor position to outline the
 * hovered swatch and highlight the button. The cell list and the button rectangle are rebuilt on
 * every paint, so presses are tested against the layout last drawn.
 */
#include "RColorPickerPopup.h"

#include <QColorDialog>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kColumns = 11;
constexpr int kPitch = 20;
constexpr int kSwatch = 16;
constexpr int kWidth = 232;

// Both edges belong to the rectangle.
bool containsWithEdges(const QRectF& rect, const QPointF& point) {
    return rect.left() <= point.x() && point.x() <= rect.left() + rect.width() &&
           rect.top() <= point.y() && point.y() <= rect.top() + rect.height();
}

QRectF swatchRect(int i) {
    // Cell i sits at column i % 11 and row i / 11, 20 pixels apart. For example, i = 12 lands at
    // (28, 43) as a 16-pixel square with a 4-pixel gap to its neighbours.
    return QRectF(8 + kPitch * (i % kColumns), 23 + kPitch * (i / kColumns), kSwatch, kSwatch);
}

} // namespace

RColorPickerPopup::RColorPickerPopup(QWidget* parent) : QFrame(parent, Qt::Popup) {
    colorNames = QColor::colorNames();
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    // The height counts whole rows only; the "More..." button still ends inside for 148 names.
    resize(kWidth, kPitch * (static_cast<int>(colorNames.size()) / kColumns) + 75);
    setMouseTracking(true);
    setStyleSheet(
        QStringLiteral("QFrame{background-color: rgb(255, 255, 255);border-color: rgb(0, 0, 0);}"));
}

RColorPickerPopup::~RColorPickerPopup() = default;

void RColorPickerPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    painter.drawText(QRectF(10, 1, width(), 19), Qt::AlignLeft | Qt::AlignVCenter, tr("Standard"));

    // Rebuilt here so the hit tests in mousePressEvent match what is on screen.
    cells.clear();
    for (int i = 0; i < colorNames.size(); ++i) {
        const ColorCell cell{QColor(colorNames[i]), swatchRect(i)};
        painter.fillRect(cell.rect, cell.color);
        cells.append(cell);
    }

    const QPoint mouse = mapFromGlobal(QCursor::pos());
    const int lastRow = static_cast<int>(colorNames.size() - 1) / kColumns;
    // The button sits nine pixels below the last row of swatches. With 148 names the last row is
    // 13, its swatches end at y 299, and the button spans y 308 to 328.
    moreRect = QRectF(4, 48 + kPitch * lastRow, width() - 8, 20);
    drawCell(&painter, moreRect, tr("More..."), containsWithEdges(moreRect, mouse));

    painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    for (const ColorCell& cell : std::as_const(cells)) {
        if (containsWithEdges(cell.rect, mouse)) {
            painter.drawRect(cell.rect.adjusted(-2, -2, 2, 2));
        }
    }
}

void RColorPickerPopup::drawCell(QPainter* painter, const QRectF& rect, QString text,
                                 bool highlighted) {
    const QColor pen = highlighted ? QColor(Qt::blue) : QColor(Qt::black);
    const QColor fill = highlighted ? QColor(Qt::yellow) : QColor(Qt::lightGray);
    painter->fillRect(rect, fill);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->drawText(rect, Qt::AlignCenter, text);
}

void RColorPickerPopup::mouseMoveEvent(QMouseEvent*) {
    update();
}

void RColorPickerPopup::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (!containsWithEdges(QRectF(0, 0, width() - 1, height() - 1), position)) {
        close();
    }
    // Swatches are tested first; they and the button never overlap, because the button starts
    // below the last row's swatches.
    for (const ColorCell& cell : std::as_const(cells)) {
        if (containsWithEdges(cell.rect, position)) {
            choose(cell.color);
            return;
        }
    }
    if (containsWithEdges(moreRect, position)) {
        QColorDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted) {
            show(); // the toolkit closes open popups when a modal dialog comes up
            return;
        }
        choose(dialog.currentColor());
    }
}

// The picker is connected to selected and stores the colour before the popup closes.
void RColorPickerPopup::choose(const QColor& chosen) {
    color = chosen;
    emit selected(color);
    close();
}
