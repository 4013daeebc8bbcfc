/*
 * Shows the editor's scene and keeps its size fitted to the items. Items report their scene bounds
 * through addToExtent and removeFromExtent. The view stores each rect and counts items per right
 * and bottom edge in ordered maps, so fitCanvas reads the largest edge without rescanning.
 * fitToExtent grows the scene to the larger of that extent and the zoomed viewport, switches the
 * scroll bars, and draws background-coloured edge masks. The view also tracks the selection and
 * shows dashed guides, and clearAll empties the scene, registries and extent sets together.
 */
#include "CanvasView.h"

#include <QAction>
#include <QGraphicsScene>
#include <QMenu>
#include <QScrollBar>

#include "BusItem.h"
#include "EditorGlobals.h"
#include "Item.h"
#include "ItemRegistries.h"
#include "PowerMain.h"
#include "UserDialogs.h"

namespace {

void EnableAction(const char* name, bool on)
{
    if (QAction* action = EditorAction(name))
        action->setEnabled(on);
}

// Width 0 makes a cosmetic pen, so the guides stay one pixel wide at any zoom.
QPen GuidePen() { return QPen(Qt::blue, 0, Qt::DashDotDotLine); }

// One item fewer with this edge; the edge goes with its last item.
void Uncount(std::map<int, int>& counts, int edge)
{
    const auto found = counts.find(edge);
    // An edge that is not in the map is ignored. Example: {300: 2} becomes {300: 1}, and a second
    // call erases 300.
    if (found != counts.end() && --found->second == 0)
        counts.erase(found);
}

} // namespace

CanvasView::CanvasView(QGraphicsScene* canvas, QWidget* parent, const char* name,
                       Qt::WindowFlags flags)
    : QGraphicsView(canvas, parent)
{
    if (name)
        setObjectName(name);
    setWindowFlags(windowFlags() | flags);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    horizontalGuide.setPen(GuidePen());
    verticalGuide.setPen(GuidePen());
    // The masks are drawn 5 px wide in the scene's background colour. Like the guides, they are
    // the view's own members, added to the scene hidden.
    const QPen mask(canvas->backgroundBrush().color(), 5, Qt::SolidLine);
    bottomMask.setPen(mask);
    rightMask.setPen(mask);
    for (QGraphicsLineItem* line : {&horizontalGuide, &verticalGuide, &bottomMask, &rightMask}) {
        line->hide();
        canvas->addItem(line);
    }
    ClearRegistries();
    // With tracking off, the viewport gets move events only while a button is held.
    viewport()->setMouseTracking(false);
}

CanvasView::~CanvasView() { clearAll(); }

void CanvasView::select(QGraphicsItem* item)
{
    // Activation passes from the old item to the new one only on a change, but the delete action's
    // state is refreshed on every call.
    if (item != selection) {
        if (Item* old = ItemOf(selection))
            old->setActivated(false);
        selection = item;
        if (Item* now = ItemOf(item))
            now->setActivated(true);
        scene()->update();
    }
    EnableAction("deleteAction", selection != nullptr);
}

void CanvasView::addNewItem(QGraphicsItem* item)
{
    select(item);
    item->show();
    modified = true;
    scene()->update();
}

void CanvasView::deselect()
{
    if (selection) {
        if (Item* old = ItemOf(selection))
            old->setActivated(false);
        selection = nullptr;
        scene()->update();
    }
    EnableAction("deleteAction", selection != nullptr);
}

void CanvasView::contextMenu(const QPoint& globalPos)
{
    // The item under the pointer shows its own menu; empty canvas offers paste and the add
    // actions, skipping any action that is not found.
    if (currentItem) {
        currentItem->contextMenu(globalPos);
    } else {
        QMenu menu;
        if (QAction* paste = EditorAction("pasteAction"))
            menu.addAction(paste);
        menu.addSeparator();
        for (const char* name : {"addBusAction", "addBrunchAction", "addGeneratorAction",
                                 "addLoadAction", "addCapacitorAction", "addTransformerAction"})
            if (QAction* action = EditorAction(name))
                menu.addAction(action);
        if (QAction* chosen = Dialogs().popUpMenu(menu, globalPos))
            chosen->trigger();
    }
    scene()->update();
}

void CanvasView::addToExtent(QGraphicsItem* item)
{
    // The rect is taken once, here. Example: bounds ending at right 420 and bottom 310 add one to
    // itemsByRight[420] and itemsByBottom[310].
    if (!item || extents.contains(item))
        return;
    const QRect r = item->sceneBoundingRect().toAlignedRect();
    extents.insert(item, r);
    ++itemsByRight[r.right()];
    ++itemsByBottom[r.bottom()];
}

void CanvasView::removeFromExtent(QGraphicsItem* item)
{
    // Uses the stored rect, not the item's present bounds, so the counts undo exactly what
    // addToExtent added even if the item has moved since.
    const auto found = extents.find(item);
    if (found == extents.end())
        return;
    Uncount(itemsByRight, found->right());
    Uncount(itemsByBottom, found->bottom());
    extents.erase(found);
}

void CanvasView::resizeCanvas(int w, int h)
{
    const QRectF wanted(0, 0, w, h);
    // Sets the scene rect only when it differs from the wanted one.
    if (scene()->sceneRect() != wanted)
        scene()->setSceneRect(wanted);
}

void CanvasView::fitToExtent()
{
    // The scroll bars take room from the viewport: two passes settle it.
    int w = 0, h = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const QSize s = viewport()->size();
        // Visible size in scene units: a 800x600 viewport at zoom 2 gives 400x300. With
        // extentRight 500, the horizontal bar is on and the canvas becomes 500 wide.
        w = int(s.width() / zoom);
        h = int(s.height() / zoom);
        setHorizontalScrollBarPolicy(w < extentRight ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(h < extentBottom ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    }
    resizeCanvas(std::max(w, extentRight), std::max(h, extentBottom));
    placeEdgeMasks();
}

void CanvasView::fitCanvas()
{
    // Only right and bottom edges count: the canvas starts at (0, 0) and is
    // never smaller than the visible area.
    extentRight = extents.isEmpty() ? 0 : itemsByRight.rbegin()->first;
    extentBottom = extents.isEmpty() ? 0 : itemsByBottom.rbegin()->first;
    fitToExtent();
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // A resize only refits to the stored extent; the edges are not recounted.
    fitToExtent();
}

void CanvasView::placeEdgeMasks()
{
    const bool horizontalOn = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const bool verticalOn = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    // q is the scene point 3 px inside the viewport's bottom-right corner. Each mask runs along
    // that edge only while the matching scroll bar is on.
    const QPointF q = mapToScene(viewport()->width() - 3, viewport()->height() - 3);
    if (horizontalOn) {
        bottomMask.setLine(0, q.y(), q.x(), q.y());
        bottomMask.show();
    } else {
        bottomMask.hide();
    }
    if (verticalOn) {
        rightMask.setLine(q.x(), 0, q.x(), q.y());
        rightMask.show();
    } else {
        rightMask.hide();
    }
    scene()->update();
}

void CanvasView::clearAll()
{
    // The scene deletes every item but the view's own lines in one pass, each
    // from the front of its list of items, which it keeps in the order they
    // were added (a list takes an item off in constant time only from its
    // front). An owner stands just before its label there and takes itself
    // off first, so its label leaves from the front too. The destructors
    // leave the registries, the extent sets and one another alone: those are
    // emptied here at once.
    MarkEditorNetOutOfDate();
    // The guides and masks are members of the view, and clear deletes every item in the scene, so
    // they are taken out first and added back after.
    QGraphicsLineItem* const own[] = {&horizontalGuide, &verticalGuide, &bottomMask, &rightMask};
    for (QGraphicsLineItem* line : own)
        scene()->removeItem(line);
    DrawingCleared = true;
    scene()->clear();
    DrawingCleared = false;
    for (QGraphicsLineItem* line : own)
        scene()->addItem(line);
    // Emptied only after the scene is clear. updateAddActions then sees no buses, and fitCanvas
    // with no extents shrinks the canvas to the visible area.
    ClearRegistries();
    itemsByRight.clear();
    itemsByBottom.clear();
    extents.clear();
    BusItem::updateAddActions();
    selection = nullptr;
    currentItem = nullptr;
    extentRight = 0;
    extentBottom = 0;
    TopZ = 0;
    BottomZ = 0;
    FirstPickedBus = nullptr;
    SecondPickedBus = nullptr;
    fitCanvas();
}

void CanvasView::showHorizontalGuide(const int& y)
{
    // The guide spans the whole scene and is raised above every item before it is shown.
    horizontalGuide.setLine(0, y, scene()->width(), y);
    RaiseToTop(&horizontalGuide);
    horizontalGuide.show();
}

void CanvasView::showVerticalGuide(const int& x)
{
    verticalGuide.setLine(x, 0, x, scene()->height());
    RaiseToTop(&verticalGuide);
    verticalGuide.show();
}

void CanvasView::hideHorizontalGuide() { horizontalGuide.hide(); }

void CanvasView::hideVerticalGuide() { verticalGuide.hide(); }

void CanvasView::setViewCursor(Qt::CursorShape shape) { viewport()->setCursor(shape); }

void CanvasView::unsetViewCursor() { viewport()->unsetCursor(); }

bool CanvasView::snapOn() const
{
    QAction* snap = EditorAction("Snap");
    // Without a Snap action, snapping counts as off.
    return snap && snap->isChecked();
}

QPoint CanvasView::canvasPoint(const QPoint& viewportPos) const
{
    // toPoint rounds the scene position to the nearest integer point.
    return mapToScene(viewportPos).toPoint();
}
