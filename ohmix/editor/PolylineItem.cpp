/*
 * Shows a branch or transformer as a chain of segments between two bus bars, with one label tied
 * to a chosen segment by a fraction along it and a distance off it. An item is built either from
 * two picked buses or from a decoded document record. Both paths set the ends, choose the label
 * segment, enter the registry and attach to the buses. Bus moves and rotations reach the item
 * through followBus and rotateWithBus, which change only the end on that bus and let setEnds
 * reshape the first and last segments. The item draws nothing itself and passes its visibility on
 * to its segments.
 */
#include "PolylineItem.h"

#include <QAction>
#include <QGraphicsScene>
#include <QMenu>
#include <QPainterPath>

#include "ActionMenu.h"
#include "BusItem.h"
#include "CanvasView.h"
#include "CircuitIdentifiers.h"
#include "DialogFields.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "PTIBranch.h"
#include "PolylineDocument.h"
#include "PolylineSegment.h"
#include "SegmentGeometry.h"
#include "UserDialogs.h"
#include "ViewCalls.h"

namespace {

// The point of the bar nearest a click on it.
QPoint PointOnBar(const BusItem* bus, const QPoint& p)
{
    // With orientation 0 the click keeps its x and takes the bar's y. With orientation 1 it keeps
    // its y and takes the bar's x. Any other value snaps to the bar's first point.
    if (bus->orientation == 0)
        return QPoint(p.x(), bus->y1());
    if (bus->orientation == 1)
        return QPoint(bus->x1(), p.y());
    return QPoint(bus->x1(), bus->y1());
}

} // namespace

// The item starts hidden and enters the scene just before its label, following the order Label
// expects.
PolylineItem::PolylineItem(QGraphicsScene* scene, double fraction, double distance)
    : labelFraction(fraction), labelDistance(distance), label(this)
{
    hide();
    if (scene) {
        scene->addItem(this);
        scene->addItem(&label);
    }
}

PolylineItem::~PolylineItem()
{
    // The segments are the scene's to delete when the whole drawing goes.
    if (DrawingCleared) {
        // Off the scene before its label, which then leaves from the front.
        scene()->removeItem(this);
        return;
    }
    hide();
    // The loop ends only because each deleted segment takes itself out of segments.
    while (!segments.isEmpty())
        delete segments.first();
}

void PolylineItem::addFirstSegment()
{
    segments.append(newSegment());
    labelSegment = segments.first();
}

void PolylineItem::startForLoading()
{
    addFirstSegment();
    dataLabel();
    placeLabel();
    label.setAngle(LineAngleDegrees(labelSegment->points()));
    show();
}

void PolylineItem::setEnds(int xa, int ya, int xb, int yb)
{
    // The first segment keeps its far end and the last keeps its near end, so the interior bends
    // stay put. With a single segment both calls act on the same segment, and the second call
    // reads a p1 already set to (xa, ya).
    setLine(xa, ya, xb, yb);
    PolylineSegment* first = segments.first();
    first->setEnds(QPoint(xa, ya), first->points().p2());
    PolylineSegment* last = segments.last();
    last->setEnds(last->points().p1(), QPoint(xb, yb));
    polylineChanged();
}

void PolylineItem::placeLabel()
{
    const QLine segment = labelSegment->points();
    // The label's centre goes labelFraction of the way along the segment and labelDistance off it.
    // The text rectangle is then shifted back by half its size. For example, a 100-long segment
    // with fraction 0.5 centres the label at the 50 mark.
    const QPointF c =
        SegmentFramePoint(segment, LineLength(segment) * labelFraction, labelDistance);
    const QRect r = label.getTextRect();
    label.setPosition(c.x() - r.width() * 0.5, c.y() - r.height() * 0.5);
}

void PolylineItem::storeLabelOffset()
{
    const QLine segment = labelSegment->points();
    // This is the inverse of placeLabel: it reads the label's centre back into a position along
    // the segment and a distance off it.
    const QPointF offset = SegmentFrameCoordinates(segment, label.centre());
    labelDistance = offset.y();
    // A segment of length 0 has no direction to measure along: the label
    // keeps its fraction.
    const double length = LineLength(segment);
    if (length > 0.0)
        labelFraction = offset.x() / length;
}

void PolylineItem::followBus(BusItem* bus, double dx, double dy)
{
    if (bus != fromBus && bus != toBus)
        return;
    // The move is truncated to whole units. A bus at both ends moves both ends.
    const QPoint d{int(dx), int(dy)};
    QPoint a(x1(), y1());
    QPoint b(x2(), y2());
    if (bus == fromBus)
        a += d;
    if (bus == toBus)
        b += d;
    setEnds(a.x(), a.y(), b.x(), b.y());
}

void PolylineItem::rotateWithBus(BusItem* bus, double cx, double cy, double degrees)
{
    if (bus != fromBus && bus != toBus)
        return;
    QPoint a(x1(), y1());
    QPoint b(x2(), y2());
    if (bus == fromBus)
        a = RotatedAbout(a, cx, cy, degrees);
    if (bus == toBus)
        b = RotatedAbout(b, cx, cy, degrees);
    setEnds(a.x(), a.y(), b.x(), b.y());
}

PolylineSegment* PolylineItem::segmentAtBus(BusItem* bus) const
{
    if (bus == fromBus)
        return segments.first();
    if (bus == toBus)
        return segments.last();
    return nullptr;
}

BranchKey PolylineItem::key() const
{
    const PTIBranch& record = branchRecord();
    return {{record.I(), record.J()}, record.CKT()};
}

bool PolylineItem::isCircuitIdUnique(const std::string& ckt) const
{
    return CircuitIdHeldBy(fromBus, toBus, ckt, this) == CircuitIdHolder::None;
}

void PolylineItem::rekey(const std::string& oldCkt)
{
    const PTIBranch& record = branchRecord();
    // The item leaves under the old circuit id because the record already holds the new one.
    leaveRegistry({{record.I(), record.J()}, oldCkt});
    enterRegistry();
}

void PolylineItem::endBusRenumbered(const int& oldNumber, const int& newNumber)
{
    leaveRegistry(key());
    renumberEnd(oldNumber, newNumber);
    enterRegistry();
}

QList<SegmentBend> PolylineItem::bends() const
{
    QList<SegmentBend> list;
    // Every segment except the last contributes its far end as a bend. Only the label segment is
    // flagged as carrying the label.
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        const PolylineSegment* segment = segments.at(i);
        list.append({segment->points().p2(), carriesSymbol(segment), segment == labelSegment});
    }
    return list;
}

LabelPlacement PolylineItem::labelPlacement() const
{
    return {label.pos().x(), label.pos().y(), label.isVisible(), label.isSwapped(),
            label.isHorizontal()};
}

void PolylineItem::buildBetweenPickedBuses(const QPoint& fromPoint, const QPoint& toPoint)
{
    fromBus = FirstPickedBus;
    toBus = SecondPickedBus;
    branchRecord().I() = fromBus->number();
    branchRecord().J() = toBus->number();
    // The ratio a network build would store for 0 (PTIBranch::EffectiveRatio):
    // the drawing shows it in labels, dialogs and exports before any study.
    branchRecord().RATIO() = 1.0;
    const QPoint a = PointOnBar(fromBus, fromPoint);
    const QPoint b = PointOnBar(toBus, toPoint);
    setEnds(a.x(), a.y(), b.x(), b.y());
    dragMode = 1;
    endMove();
    dragMode = 2;
    endMove();
    dataLabel();
    placeLabel();
    label.setAngle(LineAngleDegrees(labelSegment->points()));
    // Takes the first EditorIdentifier(i), for i = 1, 2 and so on, that CircuitIdHeldBy reports as
    // held by nothing between these buses. The loop has no other exit.
    for (int i = 1;; ++i) {
        const std::string ckt = EditorIdentifier(i);
        if (isCircuitIdUnique(ckt)) {
            setCircuitId(ckt);
            break;
        }
    }
    enterRegistry();
    attachToBuses();
    ExtentAdd(segments.first());
}

bool PolylineItem::endBusesExist(const PTIBranch& record)
{
    return BusItems.contains(record.I()) && BusItems.contains(record.J());
}

void PolylineItem::buildFromDocument(const QPoint& from, const QPoint& to,
                                     const QList<SegmentBend>& bendList,
                                     const LabelPlacement& placement)
{
    // This needs an existing segment, which startForLoading provides, because setEnds and the
    // splitting below reshape segments.first() and segments.last().
    setEnds(from.x(), from.y(), to.x(), to.y());
    fromBus = BusItems.value(branchRecord().I());
    toBus = BusItems.value(branchRecord().J());
    for (const SegmentBend& bend : bendList) {
        PolylineSegment* segment = newSegment();
        if (bend.label)
            labelSegment = segment;
        if (bend.symbol)
            markSymbol(segment);
        // Each bend splits the current last segment at bend.at. For example, (0,0)–(10,0) with a
        // bend at (5,5) becomes (0,0)–(5,5) and (5,5)–(10,0). The last segment leaves the extent
        // while it is reshaped.
        PolylineSegment* last = segments.last();
        ExtentRemove(last);
        segments.insert(segments.size() - 1, segment);
        const QLine split = last->points();
        segment->setPoints(split.p1(), bend.at);
        last->setPoints(bend.at, split.p2());
        ExtentAdd(segment);
        ExtentAdd(last);
        segment->show();
    }
    ExtentAdd(segments.last());
    bringToFront();
    dataLabel();
    label.setAngle(LineAngleDegrees(labelSegment->points()));
    // Swap and horizontal are applied before the saved position is set, because both can change
    // the label's polygon.
    if (placement.swapped)
        label.swapLabel(true);
    if (placement.horizontal)
        label.horizontalLabel();
    label.setPosition(placement.x, placement.y);
    if (placement.visible) {
        label.show();
        label.bringToFront();
    }
    // Fraction and distance are taken from where the label now stands, so later end moves keep it
    // in the same place relative to its segment.
    storeLabelOffset();
    enterRegistry();
    attachToBuses();
}

// The bounds and shape are empty, so hits and painting fall to the segments and the label.
QRectF PolylineItem::boundingRect() const { return QRectF(); }

QPainterPath PolylineItem::shape() const { return QPainterPath(); }

void PolylineItem::setActivated(bool yes)
{
    Item::setActivated(yes);
    GiveLabelKeyTo(label.isVisible() ? "hideLabelAction" : "showLabelAction");
    for (PolylineSegment* segment : segments) {
        segment->setMarked(yes);
        RaiseToTop(segment);
    }
    CanvasView* view = EditorView();
    if (yes) {
        if (view) {
            view->currentItem = this;
            view->selection = this;
        }
        showStatus();
    } else {
        if (view)
            view->currentItem = nullptr;
        // On deactivation both buses are raised above the segments that were raised for marking.
        RaiseToTop(fromBus);
        RaiseToTop(toBus);
        pickedSegment = nullptr;
    }
}

void PolylineItem::showStatus() const
{
    EditorStatus(kindPrefix() + ShowIdentifier(branchRecord().CKT()));
}

void PolylineItem::showLabel()
{
    label.show();
    RaiseToTop(&label);
    GiveLabelKeyTo("hideLabelAction");
}

void PolylineItem::hideLabel()
{
    label.hide();
    GiveLabelKeyTo("showLabelAction");
}

void PolylineItem::bringToFront()
{
    for (PolylineSegment* segment : segments)
        RaiseToTop(segment);
}

void PolylineItem::sendToBack()
{
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        LowerToBottom(*it);
}

void PolylineItem::contextMenu(const QPoint& globalPos)
{
    QMenu menu;
    const char* labelAction = label.isVisible() ? "hideLabelAction" : "showLabelAction";
    AddEditorActions(menu, {"cutAction", "copyAction", "deleteAction", "", "bringToFrontAction",
                            "sendToBackAction", "", labelAction, "propertiesAction"});
    if (QAction* chosen = Dialogs().popUpMenu(menu, globalPos))
        chosen->trigger();
}

bool PolylineItem::inLabelZone(const QPoint& labelCentre)
{
    // If labelSegment is no longer among the segments, it falls back to the first one.
    if (!segments.contains(labelSegment))
        labelSegment = segments.first();
    if (ZoneContains(labelSegment->labelZone(), labelCentre))
        return true;
    // Failing the current segment, the nearest segment whose zone holds the centre becomes the
    // label segment, and the label turns to its angle.
    PolylineSegment* segment =
        nearestSegmentWhere(segments.indexOf(labelSegment), [&](PolylineSegment* candidate) {
            return ZoneContains(candidate->labelZone(), labelCentre);
        });
    if (!segment)
        return false;
    labelSegment = segment;
    label.setAngle(LineAngleDegrees(segment->points()));
    return true;
}

PolylineSegment* PolylineItem::nearestSegmentWhere(
    qsizetype index, const std::function<bool(PolylineSegment*)>& passes) const
{
    const qsizetype count = segments.size();
    // Searches outward from index, trying index + step before index - step. For example, index 2
    // of 5 tries 3, 1, 4, 0. The index itself is never tried.
    for (qsizetype step = 1; index + step < count || index - step >= 0; ++step)
        for (qsizetype candidate : {index + step, index - step})
            if (candidate >= 0 && candidate < count && passes(segments.at(candidate)))
                return segments.at(candidate);
    return nullptr;
}

QVariant PolylineItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The item's visibility is copied to every segment.
    if (change == ItemVisibleHasChanged)
        for (PolylineSegment* segment : segments)
            segment->setVisible(value.toBool());
    return QGraphicsLineItem::itemChange(change, value);
}
