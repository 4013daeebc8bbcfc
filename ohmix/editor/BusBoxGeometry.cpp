/*
 * Pure geometry for the boxes hung beside a bus bar: sizing and placing a new box, sliding and
 * clamping it along the bar, and mirroring or turning a box together with a point. Each function
 * takes a Bar and/or a box and returns a new value without touching any item; BusBoxItem calls
 * them with its bar() and box(). The coordinate along the bar (x on a horizontal bar, y on a
 * vertical one) drives the slide and clamp limits, and the box's angle picks the line a flip
 * mirrors through.
 */
#include "BusBoxGeometry.h"

#include <QTransform>

#include <algorithm>

namespace BusBoxGeometry {

namespace {

// The box is short along the bar and long away from it: 24 wide and 32 tall above a horizontal
// bar.
constexpr int ShortSide = 24;
constexpr int LongSide = 32;

bool horizontal(const Bar& bar)
{
    return bar.orientation == 0;
}

// The coordinate along the bar of a point.
int along(const Bar& bar, const QPoint& p)
{
    return horizontal(bar) ? p.x() : p.y();
}

// The mirror line of a box at `angle`, as (true for a horizontal line, its
// coordinate); false when the angle mirrors nothing.
bool mirrorLine(const QRect& box, int angle, bool& horizontalLine, int& at)
{
    switch (angle) {
    // Each line lies one pixel beyond the box's bar-side edge, where the bar is.
    case 0: horizontalLine = true; at = box.bottom() + 1; return true;
    case 90: horizontalLine = false; at = box.left() - 1; return true;
    case 180: horizontalLine = true; at = box.top() - 1; return true;
    case 270: horizontalLine = false; at = box.right() + 1; return true;
    default: return false;
    }
}

QTransform turn(const QPointF& centre, double degrees)
{
    QTransform m;
    m.translate(centre.x(), centre.y());
    m.rotate(degrees);
    m.translate(-centre.x(), -centre.y());
    return m;
}

} // namespace

QSize boxSize(int orientation)
{
    return orientation == 0 ? QSize(ShortSide, LongSide) : QSize(LongSide, ShortSide);
}

QRect newBox(const Bar& bar, const QPoint& press)
{
    // Bar at y 100, press at x 50: left 38, top 68, so the bottom edge 99 sits right on the bar.
    if (horizontal(bar))
        return QRect(QPoint(press.x() - ShortSide / 2, bar.first.y() - LongSide), boxSize(0));
    // Bar at x 100: the box's left edge is 101, one pixel clear of the bar.
    return QRect(QPoint(bar.first.x() + 1, press.y() - ShortSide / 2), boxSize(1));
}

int slideStep(const Bar& bar, const QRect& box, const QPoint& to, const QPoint& from)
{
    const int d = along(bar, to) - along(bar, from);
    const int pointer = along(bar, to);
    const int nearEdge = horizontal(bar) ? box.left() : box.top();
    const int farEdge = horizontal(bar) ? box.right() : box.bottom();
    // A step towards the first end needs the pointer before the far edge and the near edge still
    // beyond first - 3; a large step may overshoot that limit, which the clamp on release
    // corrects.
    if (pointer < farEdge && d < 0 && nearEdge > along(bar, bar.first) - 3)
        return d;
    // A step towards the second end needs the pointer past the near edge and the near edge still
    // below second - 21.
    if (nearEdge < pointer && d > 0 && nearEdge < along(bar, bar.second) - 21)
        return d;
    return 0;
}

QPoint clampedTopLeft(const Bar& bar, const QRect& box)
{
    // A horizontal bar from x 100 to 200 keeps the box's left within 97 to 180.
    const int low = along(bar, bar.first) - 3;
    const int high = along(bar, bar.second) - 20;
    int position = horizontal(bar) ? box.left() : box.top();
    if (position < low)
        position = low;
    else if (position > high)
        position = high;
    return horizontal(bar) ? QPoint(position, box.top()) : QPoint(box.left(), position);
}

int attachPosition(const Bar& bar, int dragMode, const QRect& box)
{
    // A box whose left is 120 stops a dragged first end at 123.
    if (dragMode == 2)
        return (horizontal(bar) ? box.left() : box.top()) + 3;
    if (dragMode == 3)
        return (horizontal(bar) ? box.right() : box.bottom()) - 3;
    return 0;
}

QRect flippedBox(const QRect& box, int angle)
{
    bool horizontalLine = true;
    int at = 0;
    if (!mirrorLine(box, angle, horizontalLine, at))
        return box;
    // Box top 0, bottom 31 at angle 0: the line is y 32 and the new top is 33, so the box sits the
    // same one pixel off the bar on the other side.
    if (horizontalLine)
        return QRect(QPoint(box.left(), 2 * at - box.bottom()), box.size());
    return QRect(QPoint(2 * at - box.right(), box.top()), box.size());
}

QPointF flippedPoint(const QRect& box, int angle, const QPointF& point)
{
    bool horizontalLine = true;
    int at = 0;
    if (!mirrorLine(box, angle, horizontalLine, at))
        return point;
    if (horizontalLine)
        return QPointF(point.x(), 2.0 * at - point.y());
    return QPointF(2.0 * at - point.x(), point.y());
}

QRect turnedBox(const QRect& box, const QPointF& centre, double degrees)
{
    const QTransform m = turn(centre, degrees);
    // Only two opposite corners are mapped; after a quarter turn they are still opposite, so their
    // minima and maxima rebuild the box.
    const QPoint a = m.map(box.topLeft());
    const QPoint b = m.map(box.bottomRight());
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QPointF turnedPoint(const QPointF& point, const QPointF& centre, double degrees)
{
    return turn(centre, degrees).map(point);
}

int reducedAngle(int degrees)
{
    // Loops rather than %, so negative input comes out positive: -90 becomes 270.
    while (degrees >= 360)
        degrees -= 360;
    while (degrees < 0)
        degrees += 360;
    return degrees;
}

QRect labelZone(const QRect& box, int labelHeight)
{
    // Integer division: a label 16 high grows the box by 14 on each side.
    const int d = labelHeight * 7 / 8;
    return box.adjusted(-d, -d, d, d);
}

} // namespace BusBoxGeometry
