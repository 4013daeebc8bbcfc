/*
 * Computes the geometry of drawn branch and transformer segments: lengths, angles, hit areas,
 * label bands and the two-circle transformer symbol. Shapes are laid out in a segment's own frame,
 * which SegmentFrame builds from a rotation by the segment's angle and a shift to its start, and
 * SegmentFrameCoordinates applies the inverse. The functions keep no state and may be called in
 * any order.
 */
#include "SegmentGeometry.h"

#include <cmath>

#include <QRegion>
#include <QTransform>

namespace {

// The matrix of a segment's frame: rotate by its angle, then move to its start.
QTransform SegmentFrame(const QLine& segment)
{
    // Qt applies the later call to a point first, so a frame point is turned, then shifted: (10,
    // 0) on a segment from (100, 50) to (100, 90), at 90 degrees, maps to (100, 60).
    return QTransform().translate(segment.x1(), segment.y1()).rotate(LineAngleDegrees(segment));
}

} // namespace

double LineLength(const QLine& line)
{
    const double dx = line.dx();
    const double dy = line.dy();
    return std::sqrt(dx * dx + dy * dy);
}

double LineAngle(const QLine& line)
{
    if (line.p1() == line.p2())
        return 0.0;
    return std::atan2(double(line.dy()), double(line.dx()));
}

double LineAngleDegrees(const QLine& line)
{
    return LineAngle(line) * 180.0 / M_PI;
}

bool ShorterThanSymbol(const QLine& line)
{
    // 64-bit squares: a segment may cross the whole canvas.
    const qint64 dx = line.dx();
    const qint64 dy = line.dy();
    // 900 is 30 squared, so the minimum symbol length is checked without a square root.
    return dx * dx + dy * dy < 900;
}

QPointF SegmentFramePoint(const QLine& segment, double along, double across)
{
    return SegmentFrame(segment).map(QPointF(along, across));
}

QPointF SegmentFrameCoordinates(const QLine& segment, const QPoint& point)
{
    // The inverse of SegmentFrame: the start is moved to the origin first, then the point is
    // turned back; (100, 60) on that segment gives (10, 0).
    return QTransform()
        .rotate(-LineAngleDegrees(segment))
        .translate(-segment.x1(), -segment.y1())
        .map(QPointF(point));
}

QPolygon SegmentLabelZone(const QLine& segment, int labelHeight)
{
    // Integer arithmetic: a 16 px label gives half = 10, a band from -10 to 9 across and from 0 to
    // length - 1 along.
    const int half = (5 * labelHeight) / 8;
    const int length = int(LineLength(segment));
    const QRect band(QPoint(0, -half), QPoint(length - 1, half - 1));
    return SegmentFrame(segment).map(QPolygon(band));
}

bool ZoneContains(const QPolygon& zone, const QPoint& point)
{
    return QRegion(zone, Qt::OddEvenFill).contains(point);
}

double FractionOnMergedSegment(double prevLength, double nextLength, double fraction,
                               bool labelOnPrev)
{
    // The label keeps its distance from the merged start: prev 30, next 10, fraction 0.5 gives 15
    // / 40 = 0.375 on prev, or (5 + 30) / 40 = 0.875 on next.
    const double total = prevLength + nextLength;
    if (total == 0.0)
        return fraction;
    if (labelOnPrev)
        return prevLength / total * fraction;
    return (nextLength * fraction + prevLength) / total;
}

QPoint RotatedAbout(const QPoint& p, double cx, double cy, double degrees)
{
    // Mapping a QPoint rounds the turned point to whole pixels.
    return QTransform().translate(cx, cy).rotate(degrees).translate(-cx, -cy).map(p);
}

QPolygon LineHitHexagon(const QLine& line)
{
    // The corners are the outer corners of 8 x 8 squares on both ends; which inner corners join
    // them depends on whether the line falls or rises going right.
    const bool firstLeft = line.x1() <= line.x2();
    const QPoint l = firstLeft ? line.p1() : line.p2();
    const QPoint r = firstLeft ? line.p2() : line.p1();
    QPolygon hexagon;
    hexagon << QPoint(l.x() - 4, l.y() - 4) << QPoint(l.x() - 4, l.y() + 4);
    if (l.y() <= r.y())
        hexagon << QPoint(r.x() - 4, r.y() + 4);
    else
        hexagon << QPoint(l.x() + 4, l.y() + 4);
    hexagon << QPoint(r.x() + 4, r.y() + 4) << QPoint(r.x() + 4, r.y() - 4);
    if (l.y() <= r.y())
        hexagon << QPoint(l.x() + 4, l.y() - 4);
    else
        hexagon << QPoint(r.x() - 4, r.y() - 4);
    return hexagon;
}

bool SymbolCircles(const QLine& segment, QRect& first, QRect& second)
{
    const double dx = segment.dx();
    const double dy = segment.dy();
    if (dx * dx + dy * dy < 900.0)
        return false;
    const double mx = (segment.x1() + segment.x2()) / 2.0;
    const double my = (segment.y1() + segment.y2()) / 2.0;
    double o = 0.0;
    double r = 5.0;
    // (o, r) is 5 px along the segment with slope s: o = 5 / sqrt(1 + s squared), r = s * o;
    // horizontal gives (5, 0) and vertical keeps (0, 5), so the circle centres stand 10 px apart.
    if (segment.x1() != segment.x2()) {
        const double s = dy / dx;
        o = std::sqrt(25.0 / (1.0 + s * s));
        r = s * o;
    }
    // Each square is centred on a circle centre, with coordinates truncated to integers.
    first = QRect(int(mx + o - 8), int(my + r - 8), 16, 16);
    second = QRect(int(mx - o - 8), int(my - r - 8), 16, 16);
    return true;
}

QPolygon TransformerSegmentHitArea(const QLine& segment)
{
    const bool swap = segment.x1() > segment.x2();
    const QPoint a = swap ? segment.p2() : segment.p1();
    const QPoint b = swap ? segment.p1() : segment.p2();
    const double mx = (a.x() + b.x()) / 2.0;
    const double my = (a.y() + b.y()) / 2.0;
    double ux, uy, wx, wy;
    // (ux, uy) is 13 px along the segment and (wx, wy) 9 px across it, perpendicular, so p1 to p4
    // are the corners of the 26 x 18 box on the midpoint.
    if (a.x() == b.x()) {
        const double sign = b.y() > a.y() ? 1.0 : -1.0;
        ux = 0.0;
        uy = 13.0 * sign;
        wx = -9.0 * sign;
        wy = 0.0;
    } else {
        const double s = double(b.y() - a.y()) / double(b.x() - a.x());
        const double root = std::sqrt(1.0 + s * s);
        ux = 13.0 / root;
        uy = 13.0 / root * s;
        wx = -9.0 / root * s;
        wy = 9.0 / root;
    }
    const QPoint p1(int(mx - ux + wx), int(my - uy + wy));
    const QPoint p2(int(mx + ux + wx), int(my + uy + wy));
    const QPoint p3(int(mx + ux - wx), int(my + uy - wy));
    const QPoint p4(int(mx - ux - wx), int(my - uy - wy));
    QPolygon area;
    // The end squares join the box at different corners as the segment rises or falls going right
    // from a to b.
    if (a.y() > b.y()) {
        area << QPoint(a.x() - 4, a.y() - 4) << QPoint(a.x() - 4, a.y() + 4)
             << QPoint(a.x() + 4, a.y() + 4) << p1 << p2 << QPoint(b.x() + 4, b.y() + 4)
             << QPoint(b.x() + 4, b.y() - 4) << QPoint(b.x() - 4, b.y() - 4) << p3 << p4;
    } else {
        area << QPoint(a.x() - 4, a.y() - 4) << QPoint(a.x() - 4, a.y() + 4) << p1 << p2
             << QPoint(b.x() - 4, b.y() + 4) << QPoint(b.x() + 4, b.y() + 4)
             << QPoint(b.x() + 4, b.y() - 4) << p3 << p4 << QPoint(a.x() + 4, a.y() - 4);
    }
    return area;
}
