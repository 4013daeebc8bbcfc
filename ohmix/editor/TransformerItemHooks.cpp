// Placeholder hooks: no transformer items can be made yet, so no bus ever lists one.

#include "AttachedItemHooks.h"

QGraphicsItem* GraphicsOf(TransformerItem*) { return nullptr; }
Item* ItemOf(TransformerItem*) { return nullptr; }
QGraphicsItem* NewTransformerItem(QGraphicsScene*, const QPoint&, const QPoint&) { return nullptr; }
void FollowBus(TransformerItem*, BusItem*, double, double) {}
void RotateWithBus(TransformerItem*, BusItem*, double, double, double) {}
QGraphicsItem* SegmentAtBus(TransformerItem*, BusItem*) { return nullptr; }
PTITransformer* NetRecordOf(TransformerItem*) { return nullptr; }
