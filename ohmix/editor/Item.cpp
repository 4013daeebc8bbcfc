/*
 * Finds a graphics item's Item interface by dynamic cast; null for a graphics item that is not an
 * Item.
 */
#include "Item.h"

#include <QGraphicsItem>

Item* ItemOf(QGraphicsItem* graphics) { return dynamic_cast<Item*>(graphics); }
