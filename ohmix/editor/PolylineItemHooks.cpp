// What the bus, the canvas view and the window use of branch and transformer
// items. Both are polylines from bus to bus: their ends follow and turn with
// a bus alike.

#include "AttachedItemHooks.h"
#include "BranchItem.h"
#include "PolylineSegment.h"
#include "TransformerItem.h"

QGraphicsItem* GraphicsOf(BranchItem* item) { return item; }
QGraphicsItem* GraphicsOf(TransformerItem* item) { return item; }
Item* ItemOf(BranchItem* item) { return item; }
Item* ItemOf(TransformerItem* item) { return item; }

QGraphicsItem* NewBranchItem(QGraphicsScene* scene, const QPoint& first, const QPoint& second)
{
    return new BranchItem(scene, first, second);
}

QGraphicsItem* NewTransformerItem(QGraphicsScene* scene, const QPoint& first, const QPoint& second)
{
    return new TransformerItem(scene, first, second);
}

void FollowBus(BranchItem* item, BusItem* bus, double dx, double dy) { item->followBus(bus, dx, dy); }
void FollowBus(TransformerItem* item, BusItem* bus, double dx, double dy) { item->followBus(bus, dx, dy); }

void RotateWithBus(BranchItem* item, BusItem* bus, double cx, double cy, double degrees)
{
    item->rotateWithBus(bus, cx, cy, degrees);
}

void RotateWithBus(TransformerItem* item, BusItem* bus, double cx, double cy, double degrees)
{
    item->rotateWithBus(bus, cx, cy, degrees);
}

QGraphicsItem* SegmentAtBus(BranchItem* item, BusItem* bus) { return item->segmentAtBus(bus); }
QGraphicsItem* SegmentAtBus(TransformerItem* item, BusItem* bus) { return item->segmentAtBus(bus); }

PTIBranch* NetRecordOf(BranchItem* item) { return &item->branch; }
PTITransformer* NetRecordOf(TransformerItem* item) { return &item->record; }
