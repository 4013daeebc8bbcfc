// What the bus, the canvas view and the window use of load items.

#include "AttachedItemHooks.h"

#include "LoadItem.h"

QGraphicsItem* GraphicsOf(LoadItem* item) { return item; }
Item* ItemOf(LoadItem* item) { return item; }
QGraphicsItem* NewLoadItem(QGraphicsScene* scene, const QPoint& at) { return new LoadItem(scene, at); }
void RotateAbout(LoadItem* item, double cx, double cy, double degrees) { item->rotateAbout(cx, cy, degrees); }

PTILoad* NetRecordOf(LoadItem* item)
{
    item->load.Cost = item->cost.QuadraticPart();
    return &item->load;
}
