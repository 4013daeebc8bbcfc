#ifndef OHMIX_MODEL_ELEMENTRAWOUTPUT_H
#define OHMIX_MODEL_ELEMENTRAWOUTPUT_H

#include <iosfwd>

class Bus;
class Branch;
class Generator;
class SwitchedShunt;

// Raw-record output of elements seen through their interfaces: each writes
// the element's PTI23 record as one raw line without line end (a transformer
// seen as a Branch writes its branch record). An element that is not one of
// the PTI23 element classes writes nothing.
std::ostream& operator<<(std::ostream& os, const Bus& bus);
std::ostream& operator<<(std::ostream& os, const Branch& branch);
std::ostream& operator<<(std::ostream& os, const Generator& gen);
std::ostream& operator<<(std::ostream& os, const SwitchedShunt& shunt);

#endif
