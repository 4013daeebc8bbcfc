// Moving, resizing and turning a bus, with what hangs on it.

#include "BusItem.h"

#include <algorithm>

#include <QTransform>

#include "AttachedItemHooks.h"
#include "CanvasView.h"
#include "EditorGlobals.h"
#include "ForEachAttached.h"

// Gives the bar's own limit for the end being dragged: for a horizontal bar from x 100 to 300,
// dragging the first end (mode 2) gives 276 and the second end (mode 3) gives 124, so the bar
// keeps at least 24 px. Outside an end drag it gives 0.
int BusItem::endLimit()
{
    const int first = orientation == 0 ? x1() : y1();
    const int second = orientation == 0 ? x2() : y2();
    if (dragMode == 2)
        return second - 24;
    if (dragMode == 3)
        return first + 24;
    return 0;
}

// Reads dragMode through endLimit and for its min/max choice, so startMove must set dragMode
// before calling it.
void BusItem::computeEndLimit()
{
    BusEndLimit = endLimit();
    const bool first = dragMode == 2;
    // Each attached item narrows the shared limit to where it meets this bus. The first end takes
    // the minimum, so it cannot pass the lowest attachment; the second end takes the maximum.
    // Example: a bar limit of 276 and a load attached at 150 give 150.
    auto limitBy = [first](Item* item, BusItem* self) {
        const int at = item->attachPosition(self);
        BusEndLimit = first ? std::min(BusEndLimit, at) : std::max(BusEndLimit, at);
    };
    ForEachAttached(branches, [&](BranchItem* b) { limitBy(ItemOf(b), this); });
    ForEachAttached(transformers, [&](TransformerItem* t) { limitBy(ItemOf(t), this); });
    ForEachAttached(generators, [&](GeneratorItem* g) { limitBy(ItemOf(g), this); });
    ForEachAttached(loads, [&](LoadItem* l) { limitBy(ItemOf(l), this); });
    ForEachAttached(capacitors, [&](CapacitorItem* c) { limitBy(ItemOf(c), this); });
}

// A press more than 3 px inside both ends picks the whole bus; otherwise it picks the end it is
// near. On a bar from 100 to 300, a press at 102 drags the first end, one at 298 the second, and
// one at 200 the whole bus.
void BusItem::startMove(const QPoint& at)
{
    CanvasView* view = EditorView();
    const bool horizontal = orientation == 0;
    const int p = horizontal ? at.x() : at.y();
    const int first = horizontal ? x1() : y1();
    const int second = horizontal ? x2() : y2();
    if (p - first > 3 && second - p > 3) {
        dragMode = 1;
        if (view)
            view->setViewCursor(Qt::SizeAllCursor);
        // A whole move takes the bus and its attached items' moving parts out of the extent sets.
        // An end drag takes out only the bus, because nothing attached moves; endMove returns
        // whatever was taken.
        beginAttachedMove();
        return;
    }
    dragMode = p - first > 3 ? 3 : 2;
    if (view) {
        view->setViewCursor(horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        view->removeFromExtent(this);
    }
    computeEndLimit();
}

// Does nothing unless startMove set a drag mode first.
void BusItem::moveTo(const QPoint& to, const QPoint& from)
{
    const bool horizontal = orientation == 0;
    switch (dragMode) {
    case 1: {
        // Each call moves by the step since the last pointer position, not from where the drag
        // started. Branches and transformers go through FollowBus; one-bus items shift by the same
        // step.
        const QPoint d = to - from;
        moveBy(d.x(), d.y());
        ForEachAttached(branches, [&](BranchItem* b) { FollowBus(b, this, d.x(), d.y()); });
        ForEachAttached(transformers, [&](TransformerItem* t) { FollowBus(t, this, d.x(), d.y()); });
        ForEachAttached(generators, [&](GeneratorItem* g) { GraphicsOf(g)->moveBy(d.x(), d.y()); });
        ForEachAttached(loads, [&](LoadItem* l) { GraphicsOf(l)->moveBy(d.x(), d.y()); });
        ForEachAttached(capacitors, [&](CapacitorItem* c) { GraphicsOf(c)->moveBy(d.x(), d.y()); });
        break;
    }
    case 2:
        // An end follows the pointer only while it stays strictly on its side of BusEndLimit. Past
        // the limit it keeps its last place, but the label is still brought back into its zone.
        if (horizontal && to.x() < BusEndLimit)
            setPoints(to.x(), y1(), x2(), y2());
        else if (!horizontal && to.y() < BusEndLimit)
            setPoints(x1(), to.y(), x2(), y2());
        placeLabel();
        break;
    case 3:
        if (horizontal && to.x() > BusEndLimit)
            setPoints(x1(), y1(), to.x(), y2());
        else if (!horizontal && to.y() > BusEndLimit)
            setPoints(x1(), y1(), x2(), to.y());
        placeLabel();
        break;
    default:
        break;
    }
}

// Puts back what startMove took out of the extent sets, then clears dragMode so later moveTo calls
// do nothing.
void BusItem::endMove()
{
    if (dragMode == 1)
        endAttachedMove();
    else if (dragMode == 2 || dragMode == 3)
        if (CanvasView* view = EditorView())
            view->addToExtent(this);
    dragMode = 0;
}

// addToExtent ignores an item that is already in the set, so each moving part must be taken out
// before it moves. Otherwise endAttachedMove would leave its old rect recorded.
void BusItem::beginAttachedMove()
{
    CanvasView* view = EditorView();
    if (!view)
        return;
    view->removeFromExtent(this);
    ForEachAttached(branches, [&](BranchItem* b) { view->removeFromExtent(SegmentAtBus(b, this)); });
    ForEachAttached(transformers,
            [&](TransformerItem* t) { view->removeFromExtent(SegmentAtBus(t, this)); });
    ForEachAttached(generators, [&](GeneratorItem* g) { view->removeFromExtent(GraphicsOf(g)); });
    ForEachAttached(loads, [&](LoadItem* l) { view->removeFromExtent(GraphicsOf(l)); });
    ForEachAttached(capacitors, [&](CapacitorItem* c) { view->removeFromExtent(GraphicsOf(c)); });
}

void BusItem::endAttachedMove()
{
    CanvasView* view = EditorView();
    if (!view)
        return;
    view->addToExtent(this);
    ForEachAttached(branches, [&](BranchItem* b) { view->addToExtent(SegmentAtBus(b, this)); });
    ForEachAttached(transformers, [&](TransformerItem* t) { view->addToExtent(SegmentAtBus(t, this)); });
    ForEachAttached(generators, [&](GeneratorItem* g) { view->addToExtent(GraphicsOf(g)); });
    ForEachAttached(loads, [&](LoadItem* l) { view->addToExtent(GraphicsOf(l)); });
    ForEachAttached(capacitors, [&](CapacitorItem* c) { view->addToExtent(GraphicsOf(c)); });
}

void BusItem::rotateCW() { rotate(90); }

void BusItem::rotateCCW() { rotate(-90); }

// Turns the bar about its integer midpoint. A horizontal bar from (100,50) to (300,50) turned by
// 90 maps to (200,-50) and (200,150). Ordering the ends with min and max keeps x1 < x2 or y1 < y2
// whichever way the points come out.
void BusItem::rotate(int degrees)
{
    beginAttachedMove();
    const QPoint c((x1() + x2()) / 2, (y1() + y2()) / 2);
    const QTransform m =
        QTransform().translate(c.x(), c.y()).rotate(degrees).translate(-c.x(), -c.y());
    const QPoint a = m.map(QPoint(x1(), y1()));
    const QPoint b = m.map(QPoint(x2(), y2()));
    setPoints(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
              std::max(a.y(), b.y()));
    // The label's text centre turns about the same point, and its top-left corner is set back from
    // that centre by half the text size.
    const QRect& r = label.getTextRect();
    const QPointF lc = m.map(QPointF(r.center()));
    label.setPosition(lc.x() - r.width() * 0.5, lc.y() - r.height() * 0.5);
    ForEachAttached(branches, [&](BranchItem* i) { RotateWithBus(i, this, c.x(), c.y(), degrees); });
    ForEachAttached(transformers,
            [&](TransformerItem* i) { RotateWithBus(i, this, c.x(), c.y(), degrees); });
    ForEachAttached(generators, [&](GeneratorItem* i) { RotateAbout(i, c.x(), c.y(), degrees); });
    ForEachAttached(loads, [&](LoadItem* i) { RotateAbout(i, c.x(), c.y(), degrees); });
    ForEachAttached(capacitors, [&](CapacitorItem* i) { RotateAbout(i, c.x(), c.y(), degrees); });
    orientation = orientation == 0 ? 1 : 0;
    // setAngle reduces the sum, so turning 0 by -90 gives 270.
    setAngle(angle + degrees);
    endAttachedMove();
}
