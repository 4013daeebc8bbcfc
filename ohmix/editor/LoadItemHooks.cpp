// Placeholder hooks: no load items can be made yet, so no bus ever lists one.

#include "AttachedItemHooks.h"

QGraphicsItem* GraphicsOf(LoadItem*) { return nullptr; }
Item* ItemOf(LoadItem*) { return nullptr; }
QGraphicsItem* NewLoadItem(QGraphicsScene*, const QPoint&) { return nullptr; }
void RotateAbout(LoadItem*, double, double, double) {}
PTILoad* NetRecordOf(LoadItem*) { return nullptr; }
