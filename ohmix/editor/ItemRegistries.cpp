/*
 * Defines the item registries, the drawing-cleared flag and the shared z-order counters that raise
 * and lower items.
 */
#include "ItemRegistries.h"

#include <QGraphicsItem>

QMap<int, BusItem*> BusItems;
QMap<BranchKey, BranchItem*> BranchItems;
QMap<BusIdKey, GeneratorItem*> GeneratorItems;
QMap<BusIdKey, LoadItem*> LoadItems;
QMap<int, CapacitorItem*> CapacitorItems;
QMap<BranchKey, TransformerItem*> TransformerItems;

void ClearRegistries()
{
    // Only the maps are emptied; the items stay alive.
    BusItems.clear();
    BranchItems.clear();
    GeneratorItems.clear();
    LoadItems.clear();
    CapacitorItems.clear();
    TransformerItems.clear();
}

bool DrawingCleared = false;

int TopZ = 0;
int BottomZ = 0;

// Pre-increment: each raised item lies above every earlier one, and each lowered item below.
void RaiseToTop(QGraphicsItem* item) { item->setZValue(++TopZ); }

void LowerToBottom(QGraphicsItem* item) { item->setZValue(--BottomZ); }
