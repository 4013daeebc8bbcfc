// Presses, drags and Shift+clicks on a branch or transformer: its ends slide
// along their bars, its bends move, appear and go.

#include "PolylineItem.h"

#include "BusItem.h"
#include "PolylineSegment.h"
#include "SegmentGeometry.h"
#include "ViewCalls.h"

// Only the segment remembered by pickPart is edited. The pick is cleared either way, so the next
// Shift+click must pick a segment again.
void PolylineItem::insertBend(const QPoint& at)
{
    if (pickedSegment)
        pickedSegment->editBend(at);
    pickedSegment = nullptr;
}

// Gives this item's end coordinate along the bar (x for orientation 0, else y), shifted 6 px when
// the bus is in drag mode 2 (minus) or 3 (plus), and 0 in any other mode. Example: a horizontal
// bus in mode 2 with the end at x 120 gives 114.
int PolylineItem::attachPosition(BusItem* bus)
{
    const QPoint end = bus == fromBus ? QPoint(x1(), y1()) : QPoint(x2(), y2());
    const int along = bus->orientation == 0 ? end.x() : end.y();
    if (bus->dragMode == 2)
        return along - 6;
    if (bus->dragMode == 3)
        return along + 6;
    return 0;
}

// Only a listed segment of this item counts. pickedSegment then names the segment that later bend
// drags and Shift+clicks act on.
bool PolylineItem::pickPart(QGraphicsItem* clicked)
{
    for (PolylineSegment* segment : segments) {
        if (segment == clicked) {
            pickedSegment = segment;
            return true;
        }
    }
    return false;
}

void PolylineItem::startMove(const QPoint& at)
{
    // The ends are tested before any bend, so a press near an end always drags that end. Its
    // segment leaves the extent set for the drag and rejoins it in endMove.
    if (NearPoint(at, QPoint(x1(), y1()))) {
        dragMode = 1;
        ViewCursor(fromBus->orientation == 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        ExtentRemove(segments.first());
    } else if (NearPoint(at, QPoint(x2(), y2()))) {
        dragMode = 2;
        ViewCursor(toBus->orientation == 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        ExtentRemove(segments.last());
    } else if (pickedSegment) {
        pickedSegment->startBendDrag(at);
    }
}

void PolylineItem::moveTo(const QPoint& to, const QPoint& from)
{
    if (dragMode == 1 || dragMode == 2)
        dragEnd(dragMode == 1, to, from);
    else if (pickedSegment)
        pickedSegment->dragBend(to);
}

// An end slides along its bar while the step leads the way the cursor went,
// and stops once it is within 6 px of the bar's end (one step may carry it
// beyond; the release puts it back). With Snap on it snaps to the far point
// of its segment.
void PolylineItem::dragEnd(bool first, const QPoint& to, const QPoint& from)
{
    const BusItem* bus = first ? fromBus : toBus;
    // Only horizontal (0) and vertical (1) bars let an end slide; any other orientation leaves it
    // where it is.
    if (bus->orientation != 0 && bus->orientation != 1)
        return;
    const bool horizontal = bus->orientation == 0;
    QPoint end = first ? QPoint(x1(), y1()) : QPoint(x2(), y2());
    const QLine segment = (first ? segments.first() : segments.last())->points();
    const QPoint far = first ? segment.p2() : segment.p1();
    const int e = horizontal ? end.x() : end.y();
    const int target = horizontal ? to.x() : to.y();
    const int step = target - (horizontal ? from.x() : from.y());
    const int low = horizontal ? bus->x1() : bus->y1();
    const int high = horizontal ? bus->x2() : bus->y2();
    // Example: a horizontal bar from x 100 to 300 with the end at 110. A step of -5 to target 105
    // passes (110 > 106), so the end goes to 105. The next step to 100 fails (105 > 106 is false),
    // so the end stays at 105 until the release pulls it back to 106.
    const bool moves = (step < 0 && target <= e && e > low + 6) ||
                       (step > 0 && target >= e && e < high - 6);
    if (!moves)
        return;
    int value = target;
    // Snapping replaces only the coordinate along the bar. The guide line crosses the bar at the
    // snapped value and is hidden when nothing is near.
    if (SnapIsOn()) {
        const int snapTo = horizontal ? far.x() : far.y();
        const Qt::Orientation guide = horizontal ? Qt::Vertical : Qt::Horizontal;
        if (WithinSnap(value, snapTo)) {
            value = snapTo;
            ShowGuide(guide, value);
        } else {
            HideGuide(guide);
        }
    }
    (horizontal ? end.rx() : end.ry()) = value;
    if (first)
        setEnds(end.x(), end.y(), x2(), y2());
    else
        setEnds(x1(), y1(), end.x(), end.y());
}

// Clamps the end into [low + 6, high - 6] and calls setEnds only when the value changed. Example:
// a bar from 100 to 300 moves an end at 105 to 106 and leaves one at 200 alone.
void PolylineItem::pullEndInside(bool first)
{
    const BusItem* bus = first ? fromBus : toBus;
    const bool horizontal = bus->orientation == 0;
    QPoint end = first ? QPoint(x1(), y1()) : QPoint(x2(), y2());
    int& along = horizontal ? end.rx() : end.ry();
    const int low = (horizontal ? bus->x1() : bus->y1()) + 6;
    const int high = (horizontal ? bus->x2() : bus->y2()) - 6;
    const int before = along;
    if (along < low)
        along = low;
    else if (along > high)
        along = high;
    if (along == before)
        return;
    if (first)
        setEnds(end.x(), end.y(), x2(), y2());
    else
        setEnds(x1(), y1(), end.x(), end.y());
}

// The release first brings a dragged end back within the 6 px margin, then its segment rejoins the
// extent set. Both drag fields are reset whichever case ran.
void PolylineItem::endMove()
{
    if (dragMode == 1) {
        pullEndInside(true);
        ExtentAdd(segments.first());
    } else if (dragMode == 2) {
        pullEndInside(false);
        ExtentAdd(segments.last());
    } else if (pickedSegment) {
        pickedSegment->endBendDrag();
    }
    dragMode = 0;
    pickedSegment = nullptr;
}
