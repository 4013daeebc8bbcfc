#ifndef OHMIX_EDITOR_CANVASVIEW_H
#define OHMIX_EDITOR_CANVASVIEW_H

#include <map>

#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QHash>
#include <QPoint>

#include "CanvasMode.h"

class BusItem;
class Item;

// The editor's view of its one scene (the canvas). It owns every mouse
// interaction with the drawing: selection and dragging, the add modes,
// refusing irregular additions, context menus, zoom, fitting the scene to the
// drawn items, the two guide lines and the unsaved-changes flag. The window's
// actions call its slots; the items reach it through EditorWindow.
class CanvasView : public QGraphicsView {
    Q_OBJECT
public:
    // Empties the six item registries.
    CanvasView(QGraphicsScene* canvas, QWidget* parent = nullptr, const char* name = nullptr,
               Qt::WindowFlags flags = {});
    ~CanvasView() override;

    // Deactivates the old selection, activates the new one; Delete is
    // enabled exactly while something is selected.
    void select(QGraphicsItem* item);
    // Selects and shows a new item and marks the drawing modified.
    void addNewItem(QGraphicsItem* item);
    // The current item's menu, or the view's own (paste and the add actions).
    void contextMenu(const QPoint& globalPos);
    // Sizes the scene to the visible area or to the drawing's right and
    // bottom extent, whichever is larger.
    void fitCanvas();
    void placeEdgeMasks();
    // Deletes every bus (and so every item), resets selection, extent and
    // the z counters, and refits. Leaves `modified` to the caller.
    void clearAll();
    void clearItems() { clearAll(); }
    // The extent bookkeeping: an item is taken out before its geometry
    // changes and put back afterwards.
    void addToExtent(QGraphicsItem* item);
    void removeFromExtent(QGraphicsItem* item);
    void showHorizontalGuide(const int& y);
    void showVerticalGuide(const int& x);
    void hideHorizontalGuide();
    void hideVerticalGuide();
    // The cursor over the drawing.
    void setViewCursor(Qt::CursorShape shape);
    void unsetViewCursor();
    // The window's Snap action is on.
    bool snapOn() const;
    QGraphicsScene* canvas() const { return scene(); }

    bool modified = false;
    QGraphicsItem* selection = nullptr;
    Item* currentItem = nullptr;
    int extentRight = 0;
    int extentBottom = 0;
    double zoom = 1.0;
    CanvasMode mode = SelectMode;
    QPoint lastPoint;
    QGraphicsLineItem horizontalGuide;
    QGraphicsLineItem verticalGuide;
    QGraphicsLineItem bottomMask;
    QGraphicsLineItem rightMask;

public slots:
    void cutItem() {}
    void copyItem() {}
    void pasteItem() {}
    void addBus();
    void addBranch();
    void addGenerator();
    void addLoad();
    void addCapacitor();
    void addTransformer();
    void deleteItem();
    void rotateItemCW();
    void rotateItemCCW();
    void flipItem();
    void zoomIn();
    void zoomOut();
    void bringToFront();
    void sendToBack();
    void itemProperties();
    void showLabel();
    void dataLabel1(bool on);
    void customLabel(bool on);
    void hideLabel();
    void swapLabel(bool on);
    void horizontalLabel();
    void unsetAddAction();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The extent counts hold, per edge coordinate, how many items have that
    // edge; `extents` remembers the rectangle each item was counted with, so
    // it leaves by the same keys. Items share few coordinates on a drawing,
    // so counting takes one node per coordinate rather than per item.
    using EdgeCounts = std::map<int, int>;

    void enterAddMode(CanvasMode newMode);
    void pressInSelectMode(QMouseEvent* event, const QPoint& p, QGraphicsItem* top);
    // The first pick of a two-bus mode, the second pick, a one-bus pick.
    void pickFirstBus(QGraphicsItem* top, const QPoint& p, CanvasMode next);
    void pickSecondBus(QGraphicsItem* top, const QPoint& p);
    void pickTargetBus(QGraphicsItem* top, const QPoint& p);
    // Refuses with the "Irregular Input" warning and returns to SelectMode.
    void refuse(const QString& text);
    // Selects the new item, rebuilds the editor's network, ends the mode.
    void added(QGraphicsItem* item);
    void deselect();
    // The topmost visible item at p (the view's own lines included).
    QGraphicsItem* topItemAt(const QPoint& p) const;
    QPoint canvasPoint(const QPoint& viewportPos) const;
    // Runs an item command when there is a current item and the view is
    // enabled, then updates the scene.
    template <typename Command> bool onCurrentItem(Command command);
    // Scroll bars and scene size for the stored extent.
    void fitToExtent();
    void resizeCanvas(int w, int h);
    void showModePrompt();
    void applyZoom(double step);

    EdgeCounts itemsByRight;
    EdgeCounts itemsByBottom;
    QHash<QGraphicsItem*, QRect> extents;
};

#endif
