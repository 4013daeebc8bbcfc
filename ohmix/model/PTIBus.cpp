/*
 * Presents a PTI23 bus record as a network bus whose getters and setters read and write the
 * record's own fields, so changes reach the raw line. GetVoltage packs the magnitude and the angle
 * in radians as its real and imaginary parts, not in rectangular form.
 */
#include "PTIBus.h"

#include <ostream>

#include <BusTypeCheck.h>
#include <RecordWriteBack.h>

#include "AngleConversions.h"

PTIBus::PTIBus(PTIRecordLine line) : PTIBusFields(line)
{
    CheckReadBusType(*this);
}

bool PTIBus::SetType(int type)
{
    IDE() = type;
    return true;
}

bool PTIBus::SetNumber(int number)
{
    I() = number;
    return true;
}

std::complex<double> PTIBus::GetVoltage() const
{
    return {VM(), DegToRad(VA())};
}

// VA keeps its value where the angle is the one it gives (RecordWriteBack.h).
bool PTIBus::SetVoltage(std::complex<double> voltage)
{
    VM() = voltage.real();
    VA() = WrittenBack(VA(), voltage.imag(), DegToRad, RadToDeg);
    return true;
}

std::complex<double> PTIBus::GetShunt() const
{
    // BaseMVA, set to the network's base when buses are ordered, puts GL and BL in per unit: BL 50
    // on 100 MVA gives 0.5.
    return {GL() / BaseMVA, BL() / BaseMVA};
}

bool PTIBus::operator==(const PTIBus& o) const
{
    return I() == o.I() && IDE() == o.IDE() && PL() == o.PL() && QL() == o.QL() && GL() == o.GL()
        && BL() == o.BL() && AREA() == o.AREA() && VM() == o.VM() && VA() == o.VA()
        && NAME() == o.NAME() && BASKV() == o.BASKV() && ZONE() == o.ZONE();
}

std::ostream& operator<<(std::ostream& os, const PTIBus& bus)
{
    return os << static_cast<const PTIBusFields&>(bus);
}
