/*
 * Answers two questions about the drawing's identifiers: how the editor spells its n-th
 * identifier, and which element between two buses already holds a circuit identifier. The check
 * walks the branches, then the transformers, listed on the `from` bus, so a branch wins over a
 * transformer holding the same identifier.
 */
#include "CircuitIdentifiers.h"

#include "BranchItem.h"
#include "BusItem.h"
#include "TransformerItem.h"

namespace {

// For an item listed on `from`: true when its far end is `to` and it holds
// ckt.
bool Joins(const PolylineItem* item, const BusItem* from, const BusItem* to,
           const std::string& ckt)
{
    // The far end is whichever end is not `from`: for an item drawn 2-1 and asked from bus 1, far
    // is bus 2.
    const BusItem* far = item->fromBus == from ? item->toBus : item->fromBus;
    return far == to && item->branchRecord().CKT() == ckt;
}

template <class List>
bool AnyHolds(const List& items, const BusItem* from, const BusItem* to, const std::string& ckt,
              const PolylineItem* self)
{
    for (const PolylineItem* item : items)
        if (item != self && Joins(item, from, to, ckt))
            return true;
    return false;
}

} // namespace

std::string EditorIdentifier(int n)
{
    // 3 gives "'3 '", 12 gives "'12'".
    return "'" + std::to_string(n) + (n <= 9 ? " '" : "'");
}

CircuitIdHolder CircuitIdHeldBy(const BusItem* from, const BusItem* to, const std::string& ckt,
                                const PolylineItem* self)
{
    // Without a from-bus nothing can be held.
    if (!from)
        return CircuitIdHolder::None;
    if (AnyHolds(from->branches, from, to, ckt, self))
        return CircuitIdHolder::Branch;
    if (AnyHolds(from->transformers, from, to, ckt, self))
        return CircuitIdHolder::Transformer;
    return CircuitIdHolder::None;
}
