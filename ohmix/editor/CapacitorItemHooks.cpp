// Placeholder hooks: no capacitor items can be made yet, so no bus ever lists one.

#include "AttachedItemHooks.h"

QGraphicsItem* GraphicsOf(CapacitorItem*) { return nullptr; }
Item* ItemOf(CapacitorItem*) { return nullptr; }
QGraphicsItem* NewCapacitorItem(QGraphicsScene*, const QPoint&) { return nullptr; }
void RotateAbout(CapacitorItem*, double, double, double) {}
PTISwitchedShunt* NetRecordOf(CapacitorItem*) { return nullptr; }
