// The check of a raw bus record's type, shared by the parse of a case and the
// build from records.
#ifndef FLOWCORE_BUSTYPECHECK_H
#define FLOWCORE_BUSTYPECHECK_H

#include <string>

#include <rawcase/PTIBus.h>
#include <rawcase/PTILine.h>

// True for the types a bus record may carry: 1 (load bus) to 4 (isolated).
bool KnownBusType(int type);

// "Unknown bus type <IDE> of bus <I> (types are 1 to 4)".
std::string UnknownBusType(const PTIBus& bus);

// A bus record read from its raw line; a type that is not known is an error
// of that line (PTIError), as a field that cannot be read is.
class TypedBusRecord : public PTIBus {
public:
    explicit TypedBusRecord(PTIRecordLine line);
};

#endif
