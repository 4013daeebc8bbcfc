/*
 * Gives a switched shunt record its one interface setter (VDES), field-wise equality and raw-line
 * output.
 */
#include "PTISwitchedShunt.h"

#include <ostream>

bool PTISwitchedShunt::SetVoltageSetpoint(double voltage)
{
    VDES() = voltage;
    return true;
}

bool PTISwitchedShunt::operator==(const PTISwitchedShunt& o) const
{
    if (!(I() == o.I() && MODSW() == o.MODSW() && VSWHI() == o.VSWHI() && VSWLO() == o.VSWLO()
          && SWREM() == o.SWREM() && VDES() == o.VDES() && BINIT() == o.BINIT()
          && noBlocks() == o.noBlocks()))
        return false;
    // All MaxBlocks slots are compared, not just the first noBlocks, so a difference in an unused
    // block still makes the records unequal.
    for (int k = 0; k < MaxBlocks; ++k)
        if (N(k) != o.N(k) || B(k) != o.B(k))
            return false;
    return true;
}

std::ostream& operator<<(std::ostream& os, const PTISwitchedShunt& shunt)
{
    // The cast picks the field record's stream operator, which writes the raw line.
    return os << static_cast<const PTISwitchedShuntFields&>(shunt);
}
