#ifndef OHMIX_EDITOR_CIRCUITIDENTIFIERS_H
#define OHMIX_EDITOR_CIRCUITIDENTIFIERS_H

#include <string>

class BusItem;
class PolylineItem;

// The editor's n-th identifier: quote, n, blank, quote up to 9; quote, n,
// quote from 10 on ("'1 '", "'10'").
std::string EditorIdentifier(int n);

// Which kind of element between two buses, in either direction, holds a
// circuit identifier. Branches and transformers share one set of
// identifiers, since the raw export writes both as branch records keyed by
// (I, J, CKT). `self` never counts.
enum class CircuitIdHolder { None, Branch, Transformer };
CircuitIdHolder CircuitIdHeldBy(const BusItem* from, const BusItem* to, const std::string& ckt,
                                const PolylineItem* self);

#endif
