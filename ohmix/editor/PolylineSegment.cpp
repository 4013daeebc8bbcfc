/*
 * Draws and edits one straight segment of a branch or transformer polyline. The owner keeps the
 * ordered segment list, the label state and the pick, and a segment finds its neighbour by its
 * index in that list. A bend is the joint at the start of any segment but the first, so dragging,
 * removing or inserting a bend changes this segment together with the one before it. Segments
 * leave the view's extent set while their geometry changes and rejoin it afterwards. Commands
 * other than bend editing go straight to the owner.
 */
#include "PolylineSegment.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

#include "ItemRegistries.h"
#include "PolylineItem.h"
#include "SegmentGeometry.h"
#include "ViewCalls.h"

PolylineSegment::PolylineSegment(QGraphicsScene* scene, PolylineItem* owner) : owner(owner)
{
    // The pen takes the owner's colour at construction.
    setPen(QPen(owner->colour, 0, Qt::SolidLine));
    setLine(0, 0, 1, 1);
    hide();
    if (scene)
        scene->addItem(this);
}

PolylineSegment::~PolylineSegment()
{
    // While the whole drawing is being cleared, neither the owner's list nor the extent set is
    // touched.
    if (DrawingCleared)
        return;
    // Leaving the list here keeps owner->segments free of the pointer that removeBend deletes.
    owner->segments.removeOne(this);
    ExtentRemove(this);
    hide();
}

void PolylineSegment::setEnds(const QPoint& start, const QPoint& end)
{
    setPoints(start, end);
    // Only the label segment carries the label: its centre is recomputed and its text turned to
    // this segment's angle.
    if (owner->labelSegment == this) {
        owner->placeLabel();
        owner->label.setAngle(LineAngleDegrees(points()));
    }
}

void PolylineSegment::setPoints(const QPoint& start, const QPoint& end)
{
    setLine(QLineF(start, end));
}

QPolygon PolylineSegment::labelZone() const
{
    return SegmentLabelZone(points(), owner->label.getTextRect().height());
}

PolylineSegment* PolylineSegment::previous() const
{
    // Null for the first segment, and for a segment not in the list (indexOf gives -1).
    const qsizetype index = owner->segments.indexOf(const_cast<PolylineSegment*>(this));
    return index > 0 ? owner->segments.at(index - 1) : nullptr;
}

void PolylineSegment::startBendDrag(const QPoint& p)
{
    PolylineSegment* prev = previous();
    // Only a joint with a previous segment can be dragged, and only when the press is near this
    // segment's start.
    if (!prev || !NearPoint(p, points().p1()))
        return;
    ViewCursor(Qt::SizeAllCursor);
    dragging = 1;
    ExtentRemove(this);
    ExtentRemove(prev);
}

void PolylineSegment::dragBend(const QPoint& to)
{
    if (dragging != 1)
        return;
    PolylineSegment* prev = previous();
    const QLine own = points();
    const QLine before = prev->points();
    QPoint q = to;
    // Each axis snaps first to this segment's far end, then to the previous segment's start, so
    // the bend can line up with either neighbour.
    if (SnapIsOn()) {
        if (WithinSnap(q.y(), own.y2())) {
            q.setY(own.y2());
            ShowGuide(Qt::Horizontal, q.y());
        } else if (WithinSnap(q.y(), before.y1())) {
            q.setY(before.y1());
            ShowGuide(Qt::Horizontal, q.y());
        } else {
            HideGuide(Qt::Horizontal);
        }
        if (WithinSnap(q.x(), own.x2())) {
            q.setX(own.x2());
            ShowGuide(Qt::Vertical, q.x());
        } else if (WithinSnap(q.x(), before.x1())) {
            q.setX(before.x1());
            ShowGuide(Qt::Vertical, q.x());
        } else {
            HideGuide(Qt::Vertical);
        }
    }
    // Both segments move to the shared joint before the owner is told.
    setEnds(q, own.p2());
    prev->setEnds(before.p1(), q);
    owner->polylineChanged();
}

void PolylineSegment::endBendDrag()
{
    if (dragging) {
        ExtentAdd(this);
        ExtentAdd(previous());
    }
    dragging = 0;
}

void PolylineSegment::editBend(const QPoint& p)
{
    const QLine own = points();
    // Removal is tested first. On the first segment the start is the item's end, so a click near
    // it does nothing, and a click near either end of any segment inserts nothing.
    if (previous() && NearPoint(p, own.p1()))
        removeBend();
    else if (!NearPoint(p, own.p1()) && !NearPoint(p, own.p2()))
        insertBend(p);
}

void PolylineSegment::removeBend()
{
    // The previous segment merges into this one: this segment keeps its place and now starts where
    // prev started, and prev is deleted.
    PolylineSegment* prev = previous();
    ExtentRemove(this);
    const double prevLength = LineLength(prev->points());
    const double ownLength = LineLength(points());
    // Whichever of the two held the label, this segment now holds it, with the fraction recomputed
    // over the merged length.
    if (owner->labelSegment == prev) {
        owner->labelSegment = this;
        owner->labelFraction =
            FractionOnMergedSegment(prevLength, ownLength, owner->labelFraction, true);
    } else if (owner->labelSegment == this) {
        owner->labelFraction =
            FractionOnMergedSegment(prevLength, ownLength, owner->labelFraction, false);
    }
    setEnds(prev->points().p1(), points().p2());
    // Called while prev is still listed; its destructor removes it from the list on delete.
    owner->bendRemoved(prev, this);
    ExtentAdd(this);
    delete prev;
}

void PolylineSegment::insertBend(const QPoint& p)
{
    ExtentRemove(this);
    const bool labelHere = owner->labelSegment == this;
    // The label's distance along this segment, taken before the split.
    const double along = LineLength(points()) * owner->labelFraction;
    PolylineSegment* inserted = owner->newSegment();
    // The new segment goes just before this one: it runs from the old start to p, and this segment
    // from p to the old end.
    owner->segments.insert(owner->segments.indexOf(this), inserted);
    const QLine old = points();
    inserted->setPoints(old.p1(), p);
    setPoints(p, old.p2());
    PolylineSegment* anchor = owner->labelSegment;
    // Called for its effect on labelSegment. Example: with a split 40 px into a 100 px segment and
    // the label at fraction 0.6 (60 px) staying here, the new fraction is (60 - 40) / 60, about
    // 0.33.
    owner->inLabelZone(owner->label.centre());
    if (labelHere && owner->labelSegment == this)
        owner->labelFraction = (along - LineLength(inserted->points())) / LineLength(points());
    else if (labelHere && owner->labelSegment == inserted)
        owner->labelFraction = along / LineLength(inserted->points());
    else if (owner->labelSegment != anchor)
        owner->storeLabelOffset();  // taken over from a third segment: stays in place
    owner->bendInserted(inserted, this);
    // The new segment starts marked, as the owner is active during the edit.
    inserted->setMarked(true);
    owner->bringToFront();
    inserted->show();
    ExtentAdd(this);
    ExtentAdd(inserted);
}

void PolylineSegment::setActivated(bool yes)
{
    // The pressed segment is remembered before the owner is activated.
    owner->pickedSegment = this;
    owner->setActivated(yes);
}

void PolylineSegment::setMarked(bool yes)
{
    // Calls Item's version directly, so the mark does not route back through the owner.
    Item::setActivated(yes);
    update();
}

void PolylineSegment::showLabel() { owner->showLabel(); }
void PolylineSegment::hideLabel() { owner->hideLabel(); }
void PolylineSegment::dataLabel() { owner->dataLabel(); }
void PolylineSegment::bringToFront() { owner->bringToFront(); }
void PolylineSegment::sendToBack() { owner->sendToBack(); }
void PolylineSegment::properties() { owner->properties(); }
void PolylineSegment::contextMenu(const QPoint& globalPos) { owner->contextMenu(globalPos); }
void PolylineSegment::endMove() { owner->endMove(); }
void PolylineSegment::startMove(const QPoint& at) { owner->startMove(at); }
void PolylineSegment::moveTo(const QPoint& to, const QPoint& from) { owner->moveTo(to, from); }
bool PolylineSegment::inLabelZone(const QPoint& c) { return owner->inLabelZone(c); }

QPolygon PolylineSegment::hitArea() const { return LineHitHexagon(points()); }

QRectF PolylineSegment::boundingRect() const
{
    return QRectF(hitArea().boundingRect()).adjusted(-1, -1, 1, 1);
}

QPainterPath PolylineSegment::shape() const
{
    QPainterPath path;
    path.addPolygon(QPolygonF(hitArea()));
    path.closeSubpath();
    return path;
}

void PolylineSegment::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(pen());
    painter->drawLine(line());
    paintSymbol(painter);
    // Two 6 px grey squares, centred on the points, are drawn only while the segment is marked.
    if (!activated())
        return;
    const QLine own = points();
    painter->setPen(QPen(Qt::black));
    painter->setBrush(Qt::gray);
    painter->drawRect(own.x1() - 3, own.y1() - 3, 6, 6);
    painter->drawRect(own.x2() - 3, own.y2() - 3, 6, 6);
}
