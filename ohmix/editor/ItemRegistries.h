#ifndef OHMIX_EDITOR_ITEMREGISTRIES_H
#define OHMIX_EDITOR_ITEMREGISTRIES_H

#include <string>
#include <utility>

#include <QMap>

class BranchItem;
class BusItem;
class CapacitorItem;
class GeneratorItem;
class LoadItem;
class TransformerItem;

// ((from-bus number, to-bus number), circuit identifier as the record holds
// it, quotes included). Not normalised: 1-2 and 2-1 are different keys.
using BranchKey = std::pair<std::pair<int, int>, std::string>;
// (bus number, identifier as the record holds it, quotes included).
using BusIdKey = std::pair<int, std::string>;

// The item registries: ordered maps that own nothing. An item enters its
// registry when it is created or loaded and leaves it in its destructor;
// documents list the items in key order. Look items up with find/contains,
// never with the index operator (it would insert a null entry).
extern QMap<int, BusItem*> BusItems;               // bus number
extern QMap<BranchKey, BranchItem*> BranchItems;
extern QMap<BusIdKey, GeneratorItem*> GeneratorItems;
extern QMap<BusIdKey, LoadItem*> LoadItems;
extern QMap<int, CapacitorItem*> CapacitorItems;   // bus number, one per bus
extern QMap<BranchKey, TransformerItem*> TransformerItems;

// Empties the six registries (the items stay as they are).
void ClearRegistries();

// The item's entry under `key` leaves the registry; an entry there that holds
// another item stays.
template <typename Registry, typename Kind>
void LeaveRegistry(Registry& registry, const typename Registry::key_type& key, const Kind* item)
{
    const auto entry = registry.find(key);
    if (entry != registry.end() && entry.value() == item)
        registry.erase(entry);
}

// The item's entry moves from oldKey to newKey.
template <typename Registry, typename Kind>
void MoveInRegistry(Registry& registry, const typename Registry::key_type& oldKey,
                    const typename Registry::key_type& newKey, Kind* item)
{
    LeaveRegistry(registry, oldKey, item);
    registry.insert(newKey, item);
}

// Z-order counters shared by all items: raising gives z = ++TopZ, lowering
// z = --BottomZ. Both 0 at start and after the canvas is cleared.
extern int TopZ;
extern int BottomZ;

// Set while the canvas deletes the whole drawing at once: the items'
// destructors then leave the registries, the buses' lists, the extent sets
// and one another alone, since everything goes.
extern bool DrawingCleared;

class QGraphicsItem;
// z := ++TopZ / z := --BottomZ.
void RaiseToTop(QGraphicsItem* item);
void LowerToBottom(QGraphicsItem* item);

#endif
