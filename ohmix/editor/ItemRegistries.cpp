#include "ItemRegistries.h"

#include <QGraphicsItem>

QMap<int, BusItem*> BusItems;
QMap<BranchKey, BranchItem*> BranchItems;
QMap<BusIdKey, GeneratorItem*> GeneratorItems;
QMap<BusIdKey, LoadItem*> LoadItems;
QMap<int, CapacitorItem*> CapacitorItems;
QMap<BranchKey, TransformerItem*> TransformerItems;

bool DrawingCleared = false;

int TopZ = 0;
int BottomZ = 0;

void RaiseToTop(QGraphicsItem* item) { item->setZValue(++TopZ); }

void LowerToBottom(QGraphicsItem* item) { item->setZValue(--BottomZ); }
