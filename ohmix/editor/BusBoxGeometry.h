#ifndef OHMIX_EDITOR_BUSBOXGEOMETRY_H
#define OHMIX_EDITOR_BUSBOXGEOMETRY_H

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// Geometry of the boxes that hang on one side of a bus bar (generators, loads,
// capacitors). Rectangles are in canvas pixels with inclusive edges
// (QRect::right() is left + width - 1), as the documents store them.
namespace BusBoxGeometry {

// A bar is horizontal (orientation 0, ends at the same y) or vertical (1).
struct Bar {
    int orientation = 0;
    QPoint first;   // the end with the smaller coordinate along the bar
    QPoint second;
};

// 24 x 32 beside a horizontal bar, 32 x 24 beside a vertical one.
QSize boxSize(int orientation);

// The box of a new item pressed at `press`: above a horizontal bar, centred on
// the press and sitting on the bar; right of a vertical bar, one pixel off it.
QRect newBox(const Bar& bar, const QPoint& press);

// The horizontal displacement of a box dragged from `from` to `to` along its
// bar (the vertical one on a vertical bar): the drag's step while the pointer
// is ahead of the box and the box within the bar's reach, else 0.
int slideStep(const Bar& bar, const QRect& box, const QPoint& to, const QPoint& from);

// The top-left corner that keeps a released box within the bar's reach:
// from the first end - 3 to the second end - 20 along the bar.
QPoint clampedTopLeft(const Bar& bar, const QRect& box);

// The limit a box sets to a dragged bar end (dragMode 2: first end, 3: second
// end): the box's near edge + 3 or far edge - 3 along the bar; 0 otherwise.
int attachPosition(const Bar& bar, int dragMode, const QRect& box);

// The box and a point mirrored through the bar beside the box, for a box at
// `angle` (0 above, 90 right, 180 below, 270 left). Other angles mirror
// nothing.
QRect flippedBox(const QRect& box, int angle);
QPointF flippedPoint(const QRect& box, int angle, const QPointF& point);

// The box and a point turned about `centre` by +90 (clockwise on the screen)
// or -90 degrees. The box's corner pixels are turned, so a box one pixel off
// its bar stays one pixel off it.
QRect turnedBox(const QRect& box, const QPointF& centre, double degrees);
QPointF turnedPoint(const QPointF& point, const QPointF& centre, double degrees);

// `degrees` brought into [0, 360).
int reducedAngle(int degrees);

// The zone where a label's centre may stand: the box grown on every side by
// 7/8 of the label's height (edges included).
QRect labelZone(const QRect& box, int labelHeight);

} // namespace BusBoxGeometry

#endif
