#ifndef OHMIX_EDITOR_SEGMENTGEOMETRY_H
#define OHMIX_EDITOR_SEGMENTGEOMETRY_H

#include <QLine>
#include <QPointF>
#include <QPolygon>
#include <QRect>

// Geometry of the straight segments that branches and transformers are drawn
// with. Canvas pixels, y growing downwards, so a positive angle turns
// clockwise on the screen. A segment's frame has its origin at the segment's
// start, x along the segment and y to its right on the screen.

// Length of the line; 0 when both ends coincide.
double LineLength(const QLine& line);
// atan2(dy, dx) in radians; 0 when both ends coincide.
double LineAngle(const QLine& line);
double LineAngleDegrees(const QLine& line);

// A segment carries the transformer symbol only from 30 px on
// (dx² + dy² >= 900 in integers).
bool ShorterThanSymbol(const QLine& line);

// The canvas point at (along, across) in the segment's frame.
QPointF SegmentFramePoint(const QLine& segment, double along, double across);
// A canvas point in the segment's frame: (along, across).
QPointF SegmentFrameCoordinates(const QLine& segment, const QPoint& point);

// The band in which a label's centre may lie: from the segment's start, as
// long as the segment (truncated), reaching (5 * labelHeight) / 8 to each side.
QPolygon SegmentLabelZone(const QLine& segment, int labelHeight);
// True when the band (odd-even fill) holds the point.
bool ZoneContains(const QPolygon& zone, const QPoint& point);

// The label's fraction along a merged segment, when a bend between prev and
// next is removed: the label keeps its distance from the merged start. With
// both lengths 0 the fraction is kept.
double FractionOnMergedSegment(double prevLength, double nextLength, double fraction,
                               bool labelOnPrev);

// p turned about (cx, cy) by degrees (clockwise on the screen), rounded to
// whole pixels.
QPoint RotatedAbout(const QPoint& p, double cx, double cy, double degrees);

// Hit area of a thin line: a hexagon 4 px around it.
QPolygon LineHitHexagon(const QLine& line);

// The transformer symbol: the bounding squares (16 x 16) of the two circles,
// 10 px apart on the segment's midpoint. False, and nothing set, when the
// segment is shorter than 30 px.
bool SymbolCircles(const QLine& segment, QRect& first, QRect& second);
// Hit area of a transformer segment: 8 x 8 squares on the ends and a 26 x 18
// box, turned with the segment, on its midpoint.
QPolygon TransformerSegmentHitArea(const QLine& segment);

// Snapping of a dragged coordinate to a target within 3 px.
inline bool WithinSnap(int value, int target)
{
    return value - target <= 3 && target - value <= 3;
}
// Both coordinates within 3 px.
inline bool NearPoint(const QPoint& p, const QPoint& q)
{
    return WithinSnap(p.x(), q.x()) && WithinSnap(p.y(), q.y());
}

#endif
