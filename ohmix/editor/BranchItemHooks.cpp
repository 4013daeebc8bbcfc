// Placeholder hooks: no branch items can be made yet, so no bus ever lists one.

#include "AttachedItemHooks.h"

QGraphicsItem* GraphicsOf(BranchItem*) { return nullptr; }
Item* ItemOf(BranchItem*) { return nullptr; }
QGraphicsItem* NewBranchItem(QGraphicsScene*, const QPoint&, const QPoint&) { return nullptr; }
void FollowBus(BranchItem*, BusItem*, double, double) {}
void RotateWithBus(BranchItem*, BusItem*, double, double, double) {}
QGraphicsItem* SegmentAtBus(BranchItem*, BusItem*) { return nullptr; }
PTIBranch* NetRecordOf(BranchItem*) { return nullptr; }
