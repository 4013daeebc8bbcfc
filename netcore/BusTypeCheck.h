// The check of a raw bus record's type that both network models make.
#ifndef OHMIX_NETCORE_BUSTYPECHECK_H
#define OHMIX_NETCORE_BUSTYPECHECK_H

#include <string>

#include <rawcase/PTIError.h>

#include "BusTypes.h"

// True for the types a bus record may carry: 1 (load bus) to 4 (isolated).
constexpr bool KnownBusType(int type)
{
    return type >= BusType::Load && type <= BusType::Isolated;
}

// "Unknown bus type <type> of bus <number> (types are 1 to 4)".
inline std::string UnknownBusType(int type, int number)
{
    return "Unknown bus type " + std::to_string(type) + " of bus " + std::to_string(number)
           + " (types are 1 to 4)";
}

// A bus record (either model's) just read from its raw line: a type that is
// not known is an error of that line (PTIError), as a field that cannot be
// read is.
template <class Record>
void CheckReadBusType(const Record& bus)
{
    if (!KnownBusType(bus.IDE()))
        PTIError(__FILE__, __LINE__, UnknownBusType(bus.IDE(), bus.I()));
}

#endif
