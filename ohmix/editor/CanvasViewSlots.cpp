// The canvas view's slots: add modes, item commands, label commands, zoom
// and delete.

#include "CanvasView.h"

#include <QAction>
#include <QGraphicsScene>
#include <QLabel>

#include "BusItem.h"
#include "EditorGlobals.h"
#include "Item.h"
#include "PowerMain.h"

namespace {

// The status prompt for each mode. SelectMode falls through to the same text the other slots use
// to reset the status.
const char* PromptOf(CanvasMode mode)
{
    switch (mode) {
    case AddBusMode: return "Add New Bus: Click where!";
    case BranchFirstBusMode: return "Add New Branch: Select first bus!";
    case BranchSecondBusMode: return "Add New Branch: Select second bus!";
    case TransformerFirstBusMode: return "Add New Transformer: Select first bus!";
    case TransformerSecondBusMode: return "Add New Transformer: Select second bus!";
    case AddGeneratorMode: return "Add New Generator: Select the bus!";
    case AddLoadMode: return "Add New Load: Select the bus!";
    case AddCapacitorMode: return "Add New Capacitor: Select the bus!";
    case SelectMode: break;
    }
    return "KAVRIN";
}

// Switches a toggle action without running its slots.
void SetOnQuietly(const char* name, bool on)
{
    if (QAction* action = EditorAction(name)) {
        // The previous blocked state is restored rather than simply unblocking, so an outer block
        // stays in force.
        const bool blocked = action->blockSignals(true);
        action->setChecked(on);
        action->blockSignals(blocked);
    }
}

// An action the window does not have counts as off.
bool IsOn(const char* name)
{
    QAction* action = EditorAction(name);
    return action && action->isChecked();
}

} // namespace

void CanvasView::showModePrompt()
{
    // In select mode with a selection, the status is left as it is. Otherwise the mode's prompt
    // replaces it.
    if (mode != SelectMode || !selection)
        EditorStatus(tr(PromptOf(mode)));
}

void CanvasView::enterAddMode(CanvasMode newMode)
{
    if (!isEnabled())
        return;
    // Any earlier add mode is ended first, so a bus greyed by a half-finished pick gets its colour
    // back before the new mode starts.
    unsetAddAction();
    mode = newMode;
    deselect();
    setViewCursor(Qt::CrossCursor);
    // Tracking delivers button-less moves, so mouseMoveEvent can keep the prompt shown during the
    // mode.
    viewport()->setMouseTracking(true);
    EditorStatus(tr(PromptOf(mode)));
}

void CanvasView::addBus() { enterAddMode(AddBusMode); }
void CanvasView::addBranch() { enterAddMode(BranchFirstBusMode); }
void CanvasView::addGenerator() { enterAddMode(AddGeneratorMode); }
void CanvasView::addLoad() { enterAddMode(AddLoadMode); }
void CanvasView::addCapacitor() { enterAddMode(AddCapacitorMode); }
void CanvasView::addTransformer() { enterAddMode(TransformerFirstBusMode); }

void CanvasView::unsetAddAction()
{
    // This also works when no mode is active. With no bus picked, it only resets the cursor, the
    // mode, the picks and tracking.
    unsetViewCursor();
    mode = SelectMode;
    if (FirstPickedBus) {
        FirstPickedBus->resetColour();
        scene()->update();
    }
    FirstPickedBus = nullptr;
    SecondPickedBus = nullptr;
    viewport()->setMouseTracking(false);
}

template <typename Command> bool CanvasView::onCurrentItem(Command command)
{
    if (!currentItem || !isEnabled())
        return false;
    // The returned flag tells callers whether the command ran. Only then do they mark the drawing
    // modified.
    command(currentItem);
    scene()->update();
    return true;
}

void CanvasView::rotateItemCW()
{
    if (onCurrentItem([](Item* item) { item->rotateCW(); })) {
        // Rotating and flipping change the item's geometry, so the scene is refitted.
        fitCanvas();
        modified = true;
    }
}

void CanvasView::rotateItemCCW()
{
    if (onCurrentItem([](Item* item) { item->rotateCCW(); })) {
        fitCanvas();
        modified = true;
    }
}

void CanvasView::flipItem()
{
    if (onCurrentItem([](Item* item) { item->flip(); })) {
        fitCanvas();
        modified = true;
    }
}

// Changing stacking order does not set modified.
void CanvasView::bringToFront() { onCurrentItem([](Item* item) { item->bringToFront(); }); }

void CanvasView::sendToBack() { onCurrentItem([](Item* item) { item->sendToBack(); }); }

void CanvasView::itemProperties() { onCurrentItem([](Item* item) { item->properties(); }); }

void CanvasView::showLabel()
{
    if (onCurrentItem([](Item* item) { item->showLabel(); }))
        modified = true;
}

void CanvasView::dataLabel1(bool on)
{
    // This acts only when switched on while customLabel is checked. It unchecks customLabel with
    // its signals blocked, so customLabel's slot does not run.
    if (!on || !IsOn("customLabel"))
        return;
    if (onCurrentItem([](Item* item) {
            SetOnQuietly("customLabel", false);
            item->dataLabel();
        })) {
        modified = true;
        EditorStatus("KAVRIN");
    }
}

void CanvasView::customLabel(bool on)
{
    if (!on || !IsOn("dataLabel"))
        return;
    if (onCurrentItem([](Item* item) {
            SetOnQuietly("dataLabel", false);
            item->customLabel();
        })) {
        modified = true;
        EditorStatus("KAVRIN");
    }
}

void CanvasView::hideLabel()
{
    if (onCurrentItem([](Item* item) { item->hideLabel(); })) {
        modified = true;
        if (!selection)
            EditorStatus("KAVRIN");
    }
}

void CanvasView::swapLabel(bool on)
{
    if (onCurrentItem([on](Item* item) { item->swapLabel(on); })) {
        modified = true;
        EditorStatus("KAVRIN");
    }
}

void CanvasView::horizontalLabel()
{
    if (onCurrentItem([](Item* item) { item->horizontalLabel(); })) {
        modified = true;
        EditorStatus("KAVRIN");
    }
}

void CanvasView::applyZoom(double step)
{
    if (!isEnabled())
        return;
    zoom += step;
    // The zoom is set as an absolute scale rather than multiplied in. For example, three zoomIn
    // calls from 1.0 give about 1.3, shown as "Zoom = 130%".
    setTransform(QTransform::fromScale(zoom, zoom));
    fitCanvas();
    if (EditorWindow)
        EditorWindow->zoomLabel->setText(tr("Zoom = ") + QString::number(zoom * 100, 'g', 6) +
                                         tr("%"));
    // Zooming in is allowed while below 1.95, so the largest zoom is about 2.0. Zooming out is
    // allowed while above 0.65, so the smallest is about 0.6.
    if (QAction* in = EditorAction("zoomInAction"))
        in->setEnabled(zoom < 1.95);
    if (QAction* out = EditorAction("zoomOutAction"))
        out->setEnabled(zoom > 0.65);
}

void CanvasView::zoomIn() { applyZoom(0.1); }

void CanvasView::zoomOut() { applyZoom(-0.1); }

void CanvasView::deleteItem()
{
    if (!selection || !isEnabled())
        return;
    // The selection is deactivated and both pointers are cleared before the delete. After that,
    // the view holds no reference to the deleted item.
    QGraphicsItem* doomed = selection;
    if (Item* item = ItemOf(doomed))
        item->setActivated(false);
    selection = nullptr;
    currentItem = nullptr;
    scene()->update();
    if (QAction* action = EditorAction("deleteAction"))
        action->setEnabled(false);
    // The editor network is marked stale before the item goes.
    MarkEditorNetOutOfDate();
    delete doomed;
    scene()->update();
    fitCanvas();
    modified = true;
    EditorStatus("KAVRIN");
}
