// What the bus, the canvas view and the window use of transformer items.

#include "AttachedItemHooks.h"
#include "TransformerItem.h"
#include "PolylineSegment.h"

// Plain upcasts, so that callers holding only a forward-declared TransformerItem can reach its
// graphics and item bases.
QGraphicsItem* GraphicsOf(TransformerItem* item) { return item; }

Item* ItemOf(TransformerItem* item) { return item; }

QGraphicsItem* NewTransformerItem(QGraphicsScene* scene, const QPoint& first, const QPoint& second)
{
    return new TransformerItem(scene, first, second);
}

// Forwards to moveEnd and rotateEnd, which move only the end lying on the given bus.
void FollowBus(TransformerItem* item, BusItem* bus, double dx, double dy)
{
    item->moveEnd(bus, dx, dy);
}

void RotateWithBus(TransformerItem* item, BusItem* bus, double cx, double cy, double degrees)
{
    item->rotateEnd(bus, cx, cy, degrees);
}

QGraphicsItem* SegmentAtBus(TransformerItem* item, BusItem* bus) { return item->segmentAtBus(bus); }

// The pointer is into the item and is valid only while the item lives.
PTITransformer* NetRecordOf(TransformerItem* item) { return &item->record; }
