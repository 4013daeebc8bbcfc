/*
 * Builds a load from its raw record, with SP, SI and SY from the pairs PL/QL, IP/IQ and YP/YQ, no
 * bus index (-1) and a 100 MVA base. PerUnit divides all three by an accepted base.
 */
#include <flowcore/Load.h>

#include "PowerBase.h"

Load::Load() : Load(PTILoad()) {}

Load::Load(const PTILoad& record)
    : PTILoad(record),
      BusIndex(-1),
      MVABase(100.0),
      SP(record.PL(), record.QL()),
      SI(record.IP(), record.IQ()),
      SY(record.YP(), record.YQ())
{
}

Load::Load(const Load& other) = default;
Load& Load::operator=(const Load& other) = default;
Load::~Load() = default;

bool Load::PerUnit()
{
    if (!PositivePowerBase(MVABase))
        return false;
    SP /= MVABase;
    SI /= MVABase;
    SY /= MVABase;
    return true;
}
