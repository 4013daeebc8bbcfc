#include <flowcore/Net.h>

#include <BusTypes.h>
#include <RecordWriteBack.h>

namespace {

// The reactive generation of a bus in Mvar: its GenSum on base, or the sum
// of its in-service generators' QG where GenSum still holds what they give
// per unit, added as Bus::SumGens adds them (RecordWriteBack.h).
double ReactiveGeneration(const Bus& bus, double base)
{
    double records = 0.0;
    double perUnit = 0.0;
    for (const Generator* gen : bus.GenPtrs) {
        if (!gen->InService())
            continue;
        records += gen->QG();
        perUnit += gen->QG() / base;
    }
    return perUnit == bus.GenSum.imag() ? records : base * bus.GenSum.imag();
}

}  // namespace

// Buses held at a reactive limit (types 5, 6) become generator buses again.
bool Net::ResetTypes()
{
    for (Bus& bus : Buses_)
        if (bus.Type == BusType::AtReactiveMax || bus.Type == BusType::AtReactiveMin)
            bus.Type = BusType::Generator;
    return true;
}

// Start profile: the swing bus keeps its voltage, a generator bus takes its
// record's VM and VA, every other bus 1.0 at angle 0. The argument is unused.
bool Net::ResetVoltages(std::complex<double> /*voltage*/)
{
    for (Bus& bus : Buses_) {
        if (bus.Type == BusType::Swing)
            continue;
        if (bus.Type == BusType::Generator)
            bus.V = {bus.VM(), DegToRad(bus.VA())};
        else
            bus.V = {1.0, 0.0};
    }
    return true;
}

// Output of generator id at bus busNumber in MW and Mvar: its own active
// output and its bus's total reactive generation; 0 when there is none.
// What is still as read is given as the records hold it (RecordWriteBack.h).
std::complex<double> Net::GetGen(int busNumber, const std::string& id)
{
    const int index = BusIndexOf(busNumber);
    if (index < 0)
        return 0.0;
    const Bus& bus = Buses_[index];
    for (const Generator* gen : bus.GenPtrs)
        if (gen->ID() == id)
            return {PowerWrittenBack(gen->PG(), gen->Output.real(), PBase_),
                    ReactiveGeneration(bus, PBase_)};
    return 0.0;
}

// Constant-power part of load id at bus busNumber in MW and Mvar, as its PL
// and QL where unchanged; 0 when there is none.
std::complex<double> Net::GetLoad(int busNumber, const std::string& id)
{
    const int index = BusIndexOf(busNumber);
    if (index < 0)
        return 0.0;
    for (const Load* load : Buses_[index].LoadPtrs)
        if (load->ID() == id)
            return {PowerWrittenBack(load->PL(), load->SP.real(), PBase_),
                    PowerWrittenBack(load->QL(), load->SP.imag(), PBase_)};
    return 0.0;
}

// Voltage of bus busNumber as held: (magnitude pu, angle rad); (-1, 0) for an
// unknown bus.
std::complex<double> Net::GetVolt(int busNumber)
{
    const int index = BusIndexOf(busNumber);
    if (index < 0)
        return {-1.0, 0.0};
    return Buses_[index].V;
}
