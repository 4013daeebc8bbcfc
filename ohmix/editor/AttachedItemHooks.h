#ifndef OHMIX_EDITOR_ATTACHEDITEMHOOKS_H
#define OHMIX_EDITOR_ATTACHEDITEMHOOKS_H

// What the bus, the canvas view and the window need of the items that hang
// on buses, one small set of functions per kind. Each kind defines its set in
// its own <Kind>ItemHooks.cpp (branches and transformers share
// PolylineItemHooks.cpp), so the bus and the view work on every kind without
// knowing its class.

class BranchItem;
class BusItem;
class CapacitorItem;
class GeneratorItem;
class Item;
class LoadItem;
class PTIBranch;
class PTIGenerator;
class PTILoad;
class PTISwitchedShunt;
class PTITransformer;
class QGraphicsItem;
class QGraphicsScene;
class QPoint;
class TransformerItem;

// The item as a graphics item (deleted through it) and as an Item.
QGraphicsItem* GraphicsOf(BranchItem* item);
QGraphicsItem* GraphicsOf(TransformerItem* item);
QGraphicsItem* GraphicsOf(GeneratorItem* item);
QGraphicsItem* GraphicsOf(LoadItem* item);
QGraphicsItem* GraphicsOf(CapacitorItem* item);
Item* ItemOf(BranchItem* item);
Item* ItemOf(TransformerItem* item);
Item* ItemOf(GeneratorItem* item);
Item* ItemOf(LoadItem* item);
Item* ItemOf(CapacitorItem* item);

// The interactive constructors of the add modes, made on the scene between
// FirstPickedBus and SecondPickedBus (branch, transformer) or on
// FirstPickedBus (the others). Null when the kind cannot be made.
QGraphicsItem* NewBranchItem(QGraphicsScene* scene, const QPoint& first, const QPoint& second);
QGraphicsItem* NewTransformerItem(QGraphicsScene* scene, const QPoint& first,
                                  const QPoint& second);
QGraphicsItem* NewGeneratorItem(QGraphicsScene* scene, const QPoint& at);
QGraphicsItem* NewLoadItem(QGraphicsScene* scene, const QPoint& at);
QGraphicsItem* NewCapacitorItem(QGraphicsScene* scene, const QPoint& at);

// A bus moved by (dx, dy): the end on that bus follows (each step truncated
// toward zero); nothing when the item does not end on it.
void FollowBus(BranchItem* item, BusItem* bus, double dx, double dy);
void FollowBus(TransformerItem* item, BusItem* bus, double dx, double dy);
// A bus turned about (cx, cy): the end on that bus turns with it.
void RotateWithBus(BranchItem* item, BusItem* bus, double cx, double cy, double degrees);
void RotateWithBus(TransformerItem* item, BusItem* bus, double cx, double cy, double degrees);
// The segment that touches the bus (the first when the bus is the from-bus,
// else the last when it is the to-bus; null otherwise): the part a moving
// bus takes out of the view's extent sets.
QGraphicsItem* SegmentAtBus(BranchItem* item, BusItem* bus);
QGraphicsItem* SegmentAtBus(TransformerItem* item, BusItem* bus);
// A one-bus item turned with its bus about (cx, cy).
void RotateAbout(GeneratorItem* item, double cx, double cy, double degrees);
void RotateAbout(LoadItem* item, double cx, double cy, double degrees);
void RotateAbout(CapacitorItem* item, double cx, double cy, double degrees);

// The records the editor's network is built on. Generators and loads first
// copy their cost curve into the record's Cost.
PTIBranch* NetRecordOf(BranchItem* item);
PTITransformer* NetRecordOf(TransformerItem* item);
PTIGenerator* NetRecordOf(GeneratorItem* item);
PTILoad* NetRecordOf(LoadItem* item);
PTISwitchedShunt* NetRecordOf(CapacitorItem* item);

#endif
