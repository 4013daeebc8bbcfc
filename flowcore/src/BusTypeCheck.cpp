/*
 * Checks a raw bus record's type as the record is built, and reports an unknown type through
 * PTIError naming the type and the bus.
 */
#include "BusTypeCheck.h"

#include <rawcase/PTIError.h>

#include <BusTypes.h>

bool KnownBusType(int type)
{
    return type >= BusType::Load && type <= BusType::Isolated;
}

std::string UnknownBusType(const PTIBus& bus)
{
    return "Unknown bus type " + std::to_string(bus.IDE()) + " of bus " + std::to_string(bus.I())
           + " (types are 1 to 4)";
}

TypedBusRecord::TypedBusRecord(PTIRecordLine line) : PTIBus(line)
{
    if (!KnownBusType(IDE()))
        PTIError(__FILE__, __LINE__, UnknownBusType(*this));
}
