// What the bus, the canvas view and the window use of branch items.

#include "AttachedItemHooks.h"
#include "BranchItem.h"
#include "PolylineSegment.h"

// The implicit up-casts to the branch's two bases; BusItem's destructor deletes attached branches
// through GraphicsOf.
QGraphicsItem* GraphicsOf(BranchItem* item) { return item; }

Item* ItemOf(BranchItem* item) { return item; }

// Builds the branch between the two picked buses at the two pressed points and hands it back as a
// plain graphics item.
QGraphicsItem* NewBranchItem(QGraphicsScene* scene, const QPoint& first, const QPoint& second)
{
    return new BranchItem(scene, first, second);
}

void FollowBus(BranchItem* item, BusItem* bus, double dx, double dy)
{
    item->followBus(bus, dx, dy);
}

void RotateWithBus(BranchItem* item, BusItem* bus, double cx, double cy, double degrees)
{
    item->rotateWithBus(bus, cx, cy, degrees);
}

QGraphicsItem* SegmentAtBus(BranchItem* item, BusItem* bus) { return item->segmentAtBus(bus); }

// The address of the branch's own PTI record, valid only while the item lives.
PTIBranch* NetRecordOf(BranchItem* item) { return &item->branch; }
