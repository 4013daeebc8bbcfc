#include <flowcore/Net.h>

#include <BusTypes.h>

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
std::complex<double> Net::GetGen(int busNumber, const std::string& id)
{
    const int index = BusIndexOf(busNumber);
    if (index < 0)
        return 0.0;
    const Bus& bus = Buses_[index];
    for (const Generator* gen : bus.GenPtrs)
        if (gen->ID() == id)
            return PBase_ * std::complex<double>(gen->Output.real(), bus.GenSum.imag());
    return 0.0;
}

// Constant-power part of load id at bus busNumber in MW and Mvar; 0 when
// there is none.
std::complex<double> Net::GetLoad(int busNumber, const std::string& id)
{
    const int index = BusIndexOf(busNumber);
    if (index < 0)
        return 0.0;
    for (const Load* load : Buses_[index].LoadPtrs)
        if (load->ID() == id)
            return PBase_ * load->SP;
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
