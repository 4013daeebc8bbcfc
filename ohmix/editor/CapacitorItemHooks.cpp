// What the bus, the canvas view and the window use of capacitor items.

#include "AttachedItemHooks.h"

#include "CapacitorItem.h"

QGraphicsItem* GraphicsOf(CapacitorItem* item) { return item; }
Item* ItemOf(CapacitorItem* item) { return item; }
QGraphicsItem* NewCapacitorItem(QGraphicsScene* scene, const QPoint& at) { return new CapacitorItem(scene, at); }
void RotateAbout(CapacitorItem* item, double cx, double cy, double degrees) { item->rotateAbout(cx, cy, degrees); }
PTISwitchedShunt* NetRecordOf(CapacitorItem* item) { return &item->shunt; }
