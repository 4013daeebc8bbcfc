// Placeholder hooks: no generator items can be made yet, so no bus ever lists one.

#include "AttachedItemHooks.h"

QGraphicsItem* GraphicsOf(GeneratorItem*) { return nullptr; }
Item* ItemOf(GeneratorItem*) { return nullptr; }
QGraphicsItem* NewGeneratorItem(QGraphicsScene*, const QPoint&) { return nullptr; }
void RotateAbout(GeneratorItem*, double, double, double) {}
PTIGenerator* NetRecordOf(GeneratorItem*) { return nullptr; }
