// The canvas view's mouse handling: select mode and the add modes.

#include "CanvasView.h"

#include <QGraphicsScene>
#include <QMouseEvent>

#include "AttachedItemHooks.h"
#include "BusItem.h"
#include "EditorGlobals.h"
#include "Item.h"
#include "PowerMain.h"
#include "UserDialogs.h"

namespace {

// Buses and branches, transformers and generators: at most 99 per bus;
// loads and capacitors: one.
constexpr std::size_t MaxPerBus = 99;

// Only an item whose type() is BusKind counts as a bus. Anything else, null included, gives null,
// so each pick function ignores a press that misses every bus and the mode carries on.
BusItem* AsBus(QGraphicsItem* item)
{
    return item && item->type() == BusKind ? static_cast<BusItem*>(item) : nullptr;
}

} // namespace

// QGraphicsScene::items(point) lists items topmost first by default, so the first visible one is
// the item drawn on top. Hidden guides and masks are passed over.
QGraphicsItem* CanvasView::topItemAt(const QPoint& p) const
{
    for (QGraphicsItem* item : scene()->items(QPointF(p)))
        if (item->isVisible())
            return item;
    return nullptr;
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    // The press is converted to scene coordinates once. The item commands and lastPoint all work
    // in these coordinates.
    const QPoint p = canvasPoint(event->pos());
    QGraphicsItem* top = topItemAt(p);
    const bool left = event->button() == Qt::LeftButton;
    // Every add mode reacts only to the left button. In an add mode, any other button just updates
    // lastPoint.
    switch (mode) {
    case SelectMode:
        pressInSelectMode(event, p, top);
        break;
    case AddBusMode:
        if (left)
            added(new BusItem(scene(), p));
        break;
    case BranchFirstBusMode:
    case TransformerFirstBusMode:
        if (left)
            pickFirstBus(top, p,
                         mode == BranchFirstBusMode ? BranchSecondBusMode
                                                    : TransformerSecondBusMode);
        break;
    case BranchSecondBusMode:
    case TransformerSecondBusMode:
        if (left)
            pickSecondBus(top, p);
        break;
    case AddGeneratorMode:
    case AddLoadMode:
    case AddCapacitorMode:
        if (left)
            pickTargetBus(top, p);
        break;
    }
    // Every press records its point, so the first drag step in mouseMoveEvent is measured from the
    // press.
    lastPoint = p;
    if (EditorWindow)
        if (QWidget* focused = EditorWindow->focusWidget())
            focused->clearFocus();
}

void CanvasView::pressInSelectMode(QMouseEvent* event, const QPoint& p, QGraphicsItem* top)
{
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    // A press on either edge mask is handled like a press on empty canvas.
    if (top && top != &bottomMask && top != &rightMask) {
        Item* topItem = ItemOf(top);
        const Qt::KeyboardModifiers keys = event->modifiers();
        // Shift+left on a part that currentItem accepts adds a bend at p. Ctrl+left on such a part
        // is passed to the item. Any other press selects the top item.
        if (currentItem && left && (keys & Qt::ShiftModifier) && topItem &&
            currentItem->pickPart(top)) {
            currentItem->insertBend(p);
            scene()->update();
        } else if (currentItem && left && (keys & Qt::ControlModifier) && topItem &&
                   currentItem->pickPart(top)) {
            currentItem->partCtrlClicked(top);
            scene()->update();
        } else {
            select(top);
        }
        // This comes after the selection step, so a left drag moves the item that is current now.
        // A right press opens that item's menu.
        if (left && currentItem)
            currentItem->startMove(p);
        else if (right)
            contextMenu(event->globalPosition().toPoint());
        return;
    }
    // With nothing under the press, the selection is cleared, and a right press gets the view's
    // own menu.
    deselect();
    if (right)
        contextMenu(event->globalPosition().toPoint());
}

void CanvasView::pickFirstBus(QGraphicsItem* top, const QPoint& p, CanvasMode next)
{
    BusItem* bus = AsBus(top);
    if (!bus)
        return;
    // The first pick is kept in globals and the bus is greyed. unsetAddAction restores its colour
    // when the mode ends, whether the mode finished or was refused.
    FirstPickPoint = p;
    FirstPickedBus = bus;
    bus->setColour(Qt::gray);
    scene()->update();
    mode = next;
    EditorStatus(tr(next == BranchSecondBusMode ? "Add New Branch: Select second bus!"
                                                : "Add New Transformer: Select second bus!"));
}

void CanvasView::pickSecondBus(QGraphicsItem* top, const QPoint& p)
{
    BusItem* bus = AsBus(top);
    // A press on the first bus again, or on a non-bus, is ignored, and the second-bus mode stays
    // on.
    if (!bus || bus == FirstPickedBus || !FirstPickedBus)
        return;
    SecondPickedBus = bus;
    if (mode == BranchSecondBusMode) {
        // The limit applies to either end. For example, if the first bus already has 99 branches,
        // a 100th is refused even when the second bus has none.
        if (FirstPickedBus->branches.size() >= MaxPerBus || bus->branches.size() >= MaxPerBus)
            return refuse("Too many Branches on the same Bus !");
        added(NewBranchItem(scene(), FirstPickPoint, p));
    } else {
        if (FirstPickedBus->transformers.size() >= MaxPerBus ||
            bus->transformers.size() >= MaxPerBus)
            return refuse("Too many Transformers on the same Bus !");
        added(NewTransformerItem(scene(), FirstPickPoint, p));
    }
}

void CanvasView::pickTargetBus(QGraphicsItem* top, const QPoint& p)
{
    BusItem* bus = AsBus(top);
    if (!bus)
        return;
    // The new item's constructor takes its bus from FirstPickedBus, as CapacitorItem's does, so
    // this must be set before the item is made.
    FirstPickedBus = bus;
    if (mode == AddGeneratorMode) {
        if (bus->generators.size() >= MaxPerBus)
            return refuse("Too many Generators on the same Bus !");
        added(NewGeneratorItem(scene(), p));
    } else if (mode == AddLoadMode) {
        // Loads and capacitors allow one per bus, so any existing one refuses the addition.
        if (!bus->loads.empty())
            return refuse("There may be only one Load on a Bus !");
        added(NewLoadItem(scene(), p));
    } else {
        if (!bus->capacitors.empty())
            return refuse("There may be only one Capacitor on a Bus !");
        added(NewCapacitorItem(scene(), p));
    }
}

void CanvasView::refuse(const QString& text)
{
    Dialogs().warning(nullptr, "Irregular Input", text);
    unsetAddAction();
}

// A null item creates nothing, but the mode still ends.
void CanvasView::added(QGraphicsItem* item)
{
    if (item) {
        addNewItem(item);
        MarkEditorNetOutOfDate();
    }
    unsetAddAction();
}

void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    // A left-button drag moves the current item by the step since lastPoint, then moves lastPoint
    // on. Each step marks the drawing modified.
    if ((event->buttons() & Qt::LeftButton) && currentItem) {
        const QPoint p = canvasPoint(event->pos());
        currentItem->moveTo(p, lastPoint);
        lastPoint = p;
        modified = true;
        scene()->update();
    } else {
        // Button-less moves reach here only while mouse tracking is on, which enterAddMode turns
        // on, so the mode prompt is refreshed.
        showModePrompt();
    }
}

void CanvasView::mouseReleaseEvent(QMouseEvent*)
{
    if (mode == SelectMode) {
        if (!currentItem)
            EditorStatus("KAVRIN");
        unsetViewCursor();
    }
    // The end of a drag finishes the move, hides both guides and refits the scene to the new
    // extent.
    if (currentItem) {
        currentItem->endMove();
        hideHorizontalGuide();
        hideVerticalGuide();
        scene()->update();
        fitCanvas();
        if (!selection)
            EditorStatus("KAVRIN");
    }
}

// A double-click opens the current item's properties. With no current item, onCurrentItem does
// nothing.
void CanvasView::mouseDoubleClickEvent(QMouseEvent*) { itemProperties(); }
