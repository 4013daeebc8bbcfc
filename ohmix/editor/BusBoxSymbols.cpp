/*
 * Draws the three box symbols and the selection marks with plain QPainter calls, given the box in
 * the painter's coordinates and the box's angle. Each symbol starts at the middle of the side
 * facing the bar and reaches away from it. The helpers turn the angle into the two side midpoints,
 * an arrowhead pointing away from the bar and the capacitor's axis vectors; each falls back to the
 * above-the-bar layout for an angle it does not name.
 */
#include "BusBoxSymbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>

namespace BusBoxSymbols {

namespace {

// The middle of two pixel coordinates, rounded up.
int mid(int a, int b)
{
    // On a 24-wide box from 0 to 23: (0 + 23 + 1) / 2 = 12.
    return (a + b + 1) / 2;
}

// The middle of the box's side facing the bar and of the far side.
void sideMiddles(const QRect& box, int angle, QPoint& busSide, QPoint& farSide)
{
    const QPoint top(mid(box.left(), box.right()), box.top());
    const QPoint bottom(mid(box.left(), box.right()), box.bottom());
    const QPoint left(box.left(), mid(box.top(), box.bottom()));
    const QPoint right(box.right(), mid(box.top(), box.bottom()));
    switch (angle) {
    case 90: busSide = left; farSide = right; break;
    case 180: busSide = top; farSide = bottom; break;
    case 270: busSide = right; farSide = left; break;
    // Angle 0, or any angle not named above: the bar is below the box.
    default: busSide = bottom; farSide = top; break;
    }
}

// An arrowhead whose tip is `tip`, its base 8 pixels back towards the bar.
QPolygon arrowhead(const QPoint& tip, int angle)
{
    switch (angle) {
    // The base corners lie 8 back from the tip towards the bar, 5 to one side and 4 to the other.
    case 90: return QPolygon({tip, tip + QPoint(-8, -5), tip + QPoint(-8, 4)});
    case 180: return QPolygon({tip, tip + QPoint(-5, -8), tip + QPoint(4, -8)});
    case 270: return QPolygon({tip, tip + QPoint(8, -5), tip + QPoint(8, 4)});
    default: return QPolygon({tip, tip + QPoint(-5, 8), tip + QPoint(4, 8)});
    }
}

QPen solidPen(const QColor& colour, int width)
{
    return QPen(colour, width, Qt::SolidLine);
}

} // namespace

void drawGenerator(QPainter& painter, const QRect& box, int angle)
{
    QPoint corner = box.topLeft();
    // The 24-pixel circle sits at the far end of the box: a 32 x 24 box right of the bar (90)
    // shifts it 8 right, a box below (180) shifts it 8 down, and above or left it starts at the
    // top-left.
    if (angle == 90)
        corner += QPoint(8, 0);
    else if (angle == 180)
        corner += QPoint(0, 8);
    const QRect circle(corner, QSize(24, 24));
    // The middle of the circle's pixel range: 11 from the corner on each axis.
    const QPoint c((circle.left() + circle.right()) / 2, (circle.top() + circle.bottom()) / 2);

    // A 2-pixel stub runs from the middle of the bar-side edge to the circle.
    painter.setPen(solidPen(Qt::black, 2));
    switch (angle) {
    case 90: painter.drawLine(QPoint(box.left(), (box.top() + box.bottom()) / 2), QPoint(circle.left(), c.y())); break;
    case 180: painter.drawLine(QPoint((box.left() + box.right()) / 2, box.top()), QPoint(c.x(), circle.top())); break;
    case 270:
        painter.drawLine(QPoint(box.right(), (box.top() + box.bottom()) / 2), QPoint(circle.right(), c.y()));
        break;
    default:
        painter.drawLine(QPoint((box.left() + box.right()) / 2, box.bottom()), QPoint(c.x(), circle.bottom()));
        break;
    }

    painter.setPen(QPen(Qt::blue, 0));
    painter.setBrush(Qt::white);
    // The rect is shrunk by one pixel so the outline, drawn with a cosmetic pen, stays within the
    // circle's 24 pixels.
    painter.drawEllipse(circle.adjusted(0, 0, -1, -1));

    const bool across = angle == 0 || angle == 180;
    // The sine starts 8 before the centre and spans 17 pixels along its axis.
    const QPoint p0 = across ? QPoint(c.x() - 8, c.y()) : QPoint(c.x(), c.y() - 8);
    // Offsets of the sine's points from p0 for a horizontal sine; a vertical
    // one swaps the axes and mirrors the swing.
    const QPoint offsets[] = {{1, -5}, {7, -5}, {8, 0}, {9, 5}, {16, 5}, {17, 0}};
    QPoint p[7] = {p0};
    for (int k = 0; k < 6; ++k)
        p[k + 1] = p0 + (across ? offsets[k] : QPoint(-offsets[k].y(), offsets[k].x()));
    QPainterPath sine(p[0]);
    // Two cubic segments: the first swings 5 up, the second 5 down.
    sine.cubicTo(p[1], p[2], p[3]);
    sine.cubicTo(p[4], p[5], p[6]);
    painter.setPen(QPen(Qt::red, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sine);
}

void drawLoad(QPainter& painter, const QRect& box, int angle)
{
    QPoint busSide, farSide;
    sideMiddles(box, angle, busSide, farSide);
    painter.setPen(solidPen(Qt::black, 2));
    // The stem runs the box's full depth, and the arrowhead's tip is the far side's midpoint.
    painter.drawLine(busSide, farSide);
    painter.setPen(solidPen(Qt::black, 1));
    painter.setBrush(Qt::red);
    painter.drawPolygon(arrowhead(farSide, angle));
}

void drawCapacitor(QPainter& painter, const QRect& box, int angle)
{
    QPoint p0, p7;
    sideMiddles(box, angle, p0, p7);
    // Unit vectors from the bar outwards (out) and along the plates (side).
    QPoint out(0, -1), side(1, 0);
    switch (angle) {
    case 90: out = QPoint(1, 0); side = QPoint(0, 1); break;
    case 180: out = QPoint(0, 1); side = QPoint(-1, 0); break;
    case 270: out = QPoint(-1, 0); side = QPoint(0, -1); break;
    default: break;
    }
    // The plates stand 10 and 14 pixels from the bar side, 4 apart, each 16 pixels across.
    const QPoint near = p0 + 10 * out;
    const QPoint far = p0 + 14 * out;

    painter.setPen(solidPen(Qt::black, 2));
    // A stub from the bar to the near plate, then a line from the far plate to the far side, where
    // the arrowhead's tip sits.
    painter.drawLine(p0, near);
    painter.drawLine(far, p7);
    painter.drawLine(near - 8 * side, near + 8 * side);
    painter.drawLine(far - 8 * side, far + 8 * side);
    painter.setPen(solidPen(Qt::black, 1));
    painter.setBrush(Qt::green);
    painter.drawPolygon(arrowhead(p7, angle));
}

void drawCornerSquares(QPainter& painter, const QRect& box)
{
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::gray);
    for (const QPoint& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        painter.drawRect(QRect(corner - QPoint(3, 3), QSize(6, 6)));
}

} // namespace BusBoxSymbols
