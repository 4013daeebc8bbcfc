// What the bus, the canvas view and the window use of generator items.

#include "AttachedItemHooks.h"

#include "GeneratorItem.h"

QGraphicsItem* GraphicsOf(GeneratorItem* item) { return item; }
Item* ItemOf(GeneratorItem* item) { return item; }
QGraphicsItem* NewGeneratorItem(QGraphicsScene* scene, const QPoint& at) { return new GeneratorItem(scene, at); }
void RotateAbout(GeneratorItem* item, double cx, double cy, double degrees) { item->rotateAbout(cx, cy, degrees); }

PTIGenerator* NetRecordOf(GeneratorItem* item)
{
    item->generator.Cost = item->cost.QuadraticPart();
    return &item->generator;
}
