// The network built-ins that read and change single elements: SSNetLoad,
// SSNetGen, SSNetVolt and SSNetGenST. Powers at the script level are MW and
// Mvar, voltage magnitudes per unit and angles radians.

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "EditorRefresh.h"
#include "NetworkArguments.h"

#include <algorithm>
#include <complex>

#include <BusTypes.h>

namespace {

// The base on which the power getters and setters give and take MW and Mvar
// as the records hold them: a value read, given or kept passes without a
// round trip through per unit, which would move 116 MW to
// 115.99999999999999.
constexpr double RecordUnits = 1.0;

// An element's power as stored in MW and Mvar, also while it is out of
// service, when its getter reads 0: a value a script omits is written back
// unchanged instead of as 0. The status is restored before returning.
template <class Element>
std::complex<double> StoredPower(Element& element,
                                 std::complex<double> (Element::*getter)(double) const)
{
    const int status = element.GetStatus();
    if (status == 0)
        element.SetStatus(1);
    const std::complex<double> stored = (element.*getter)(RecordUnits);
    if (status == 0)
        element.SetStatus(status);
    return stored;
}

// True when the optional argument at `position` is there and a Real; an
// argument of another type is ignored.
bool GivesReal(const std::vector<Data*>& arguments, std::size_t position)
{
    return position < arguments.size() && IsReal(arguments[position]);
}

// The optional argument at `position` when it gives a Real, else the
// fallback.
double OptionalReal(const std::vector<Data*>& arguments, std::size_t position, double fallback)
{
    return GivesReal(arguments, position) ? RealOf(arguments[position]) : fallback;
}

// True when a call has a value to set, a Real at `first` or after it;
// otherwise it only reads and changes nothing.
bool SetsAValue(const std::vector<Data*>& arguments, std::size_t first)
{
    for (std::size_t position = first; position < arguments.size(); ++position)
        if (GivesReal(arguments, position))
            return true;
    return false;
}

// The network the first argument names and, in busIndex, the index in it of
// the bus the second gives (-1 when there is none); raises nameMessage
// unless the first is a String, busMessage unless the second is a Real.
Net& NetworkAndBus(const std::vector<Data*>& arguments, int& busIndex, const char* nameMessage,
                   const char* busMessage)
{
    if (!IsString(arguments[0]))
        RaiseDataError(nameMessage);
    Net& net = NetworkNamed(TextOf(arguments[0]));
    if (!IsReal(arguments[1]))
        RaiseDataError(busMessage);
    busIndex = BusIndexOf(net, RealOf(arguments[1]));
    return net;
}

// The bus's element under the identifier the third argument gives, never
// null; raises typeMessage unless that is a String, missingMessage when there
// is none.
template <class Element>
Element* ElementArgument(const std::vector<Data*>& arguments, const std::map<Net::BusIdKey, Element*>& elements,
                         int busIndex, const char* typeMessage, const char* missingMessage)
{
    if (!IsString(arguments[2]))
        RaiseDataError(typeMessage);
    Element* element = FindElement(elements, busIndex, TextOf(arguments[2]));
    if (element == nullptr)
        RaiseDataError(missingMessage);
    return element;
}

// What SSNetLoad and SSNetGen share before they set a power: the network,
// the bus and the element the arguments name (messages: `wrong` for a bad
// argument, `missing` for no such element); its power (MW, Mvar) before the
// call delivered as the two results; and that power as stored.
template <class Element>
struct ElementPower {
    Net& net;
    int busIndex;
    Element* element;
    std::complex<double> stored;
};

template <class Element>
ElementPower<Element> TakeElementPower(std::vector<Data*>& arguments, std::vector<Data*>& results,
                                       const std::map<Net::BusIdKey, Element*> Net::*elements,
                                       std::complex<double> (Element::*getter)(double) const,
                                       const char* wrong, const char* missing)
{
    int busIndex;
    Net& net = NetworkAndBus(arguments, busIndex, wrong, wrong);
    Element* element = ElementArgument(arguments, net.*elements, busIndex, wrong, missing);
    const std::complex<double> present = (element->*getter)(RecordUnits);
    DeliverAll(results, {NewReal(present.real(), ""), NewReal(present.imag(), "")});
    return {net, busIndex, element, StoredPower(*element, getter)};
}

// Sets the element's power (MW, Mvar); a change of the editor's network is
// an edit of its drawing.
template <class Element>
void SetElementPower(const ElementPower<Element>& call, std::complex<double> power,
                     bool (Element::*setter)(std::complex<double>, double))
{
    (call.element->*setter)(power, RecordUnits);
    if (call.stored != power)
        EditorRecordsChanged(call.net);
}

// The bus record of a bus, whose PL and QL follow the bus's load.
PTIBus* BusRecord(Bus* bus)
{
    return dynamic_cast<PTIBus*>(bus);
}

// Sets the load's power (MW, Mvar); the bus's load sum and its record's PL
// and QL follow.
void SetLoadPower(const ElementPower<Load>& call, std::complex<double> power)
{
    SetElementPower(call, power, &Load::SetConstantPower);
    Bus* bus = call.net.Buses[call.busIndex];
    bus->LoadSum = bus->SumLoads();
    if (PTIBus* record = BusRecord(bus)) {
        record->PL() = power.real();
        record->QL() = power.imag();
    }
}

// Sets the bus's working voltage and its record's VM and VA to (magnitude,
// angle), per unit and radians; `before` is the record's voltage.
void SetBusVoltage(Net& net, Bus* bus, std::complex<double> before, double magnitude, double angle)
{
    bus->VoltMag = magnitude;
    bus->VoltAngle = angle;
    bus->SetVoltage({magnitude, angle});
    if (before != std::complex<double>(magnitude, angle))
        EditorRecordsChanged(net);
}

// Sets the generator's status; unless it is the swing bus, its bus becomes
// a generator bus (type 2, its scheduled voltage, the summed generation)
// while any of its generators is in service, else a load bus (type 1)
// without generation.
void SetGeneratorStatus(Net& net, Generator* gen, Bus* bus, int status)
{
    const int statusBefore = gen->GetStatus();
    gen->SetStatus(status);
    const int typeBefore = bus->Type;
    if (bus->Type != BusType::Swing) {
        const bool anyInService = std::any_of(bus->Gens.begin(), bus->Gens.end(),
                                              [](const Generator* g) { return g->GetStatus() != 0; });
        if (anyInService) {
            bus->Type = BusType::Generator;
            bus->SetType(2);
            const std::complex<double> scheduled = bus->GetVoltage();
            bus->VoltMag = scheduled.real();
            bus->VoltAngle = scheduled.imag();
            bus->GenSum = bus->SumGeneration();
        } else {
            bus->Type = BusType::Load;
            bus->SetType(1);
            bus->GenSum = 0.0;
        }
    }
    if (gen->GetStatus() != statusBefore || bus->Type != typeBefore)
        EditorRecordsChanged(net);
}

} // namespace

// SSNetLoad(name, bus number, load identifier [, P [, Q]]): the load's P and
// Q (MW, Mvar) before the call, then P and Q set to the values given (an
// omitted one keeps its value). The bus's load sum and its record's PL and
// QL follow. Given nothing to set, it only reads.
Data* Builtin_SSNetLoad(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    const char* const wrong = "Incorrect SSNetLoad() arguments";
    results.clear();
    RequireArgumentCount(arguments, 3, 5, "Not enough arguments in SSNetLoad() call",
                         "Too many arguments in SSNetLoad() call");
    const ElementPower<Load> call = TakeElementPower(arguments, results, &Net::LoadMap,
                                                     &Load::GetConstantPower, wrong, "Load not found");
    if (SetsAValue(arguments, 3))
        SetLoadPower(call, {OptionalReal(arguments, 3, call.stored.real()),
                            OptionalReal(arguments, 4, call.stored.imag())});
    RefreshEditor(EditorRefreshDepth::Labels);
    return results.front();
}

// SSNetGen(name, bus number, generator identifier [, P]): the generator's P
// and Q (MW, Mvar) before the call; then its P is set to the value given (or
// kept) and its Q to 0. The bus's generation sum is summed afresh over all
// its generators.
Data* Builtin_SSNetGen(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    const char* const wrong = "Incorrect SSNetGen() arguments";
    results.clear();
    RequireArgumentCount(arguments, 3, 4, "Not enough arguments in SSNetGen() call",
                         "Too many arguments in SSNetGen() call");
    const ElementPower<Generator> call = TakeElementPower(
        arguments, results, &Net::GenMap, &Generator::GetOutput, wrong, "Generator not found");
    SetElementPower(call, {OptionalReal(arguments, 3, call.stored.real()), 0.0},
                    &Generator::SetOutput);

    Bus* bus = call.net.Buses[call.busIndex];
    bus->GenSum = bus->SumGeneration();
    RefreshEditor(EditorRefreshDepth::Labels);
    return results.front();
}

// SSNetVolt(name, bus number [, magnitude [, angle]]): the bus voltage
// (per unit, radians) before the call; then the working voltage and the
// record take the values given, an omitted one its present value. Given
// nothing to set, it only reads.
Data* Builtin_SSNetVolt(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    const char* const wrong = "Incorrect SSNetVolt() arguments";
    results.clear();
    RequireArgumentCount(arguments, 2, 4, "Wrong number of arguments in SSNetVolt() call",
                         "Wrong number of arguments in SSNetVolt() call");
    int busIndex;
    Net& net = NetworkAndBus(arguments, busIndex, wrong, wrong);
    if (busIndex < 0)
        RaiseDataError("No such bus in SSNetVolt()");

    Bus* bus = net.Buses[busIndex];
    const std::complex<double> voltage = bus->GetVoltage();  // (magnitude, angle)
    DeliverAll(results, {NewReal(voltage.real(), ""), NewReal(voltage.imag(), "")});
    // The working angle can differ from the record's VA by the round trip
    // through degrees: a read leaves both as they are.
    if (SetsAValue(arguments, 2))
        SetBusVoltage(net, bus, voltage, OptionalReal(arguments, 2, voltage.real()),
                      OptionalReal(arguments, 3, voltage.imag()));
    RefreshEditor(EditorRefreshDepth::Labels);
    return results.front();
}

// SSNetGenST(name, bus number, generator identifier [, status]): the
// generator's status before the call; then the status given (truncated),
// which retypes the bus (SetGeneratorStatus). Given nothing to set, it only
// reads.
Data* Builtin_SSNetGenST(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    const char* const wrong = "Incorrect SSNetGenST() arguments";
    results.clear();
    // Too many arguments get the same message as too few.
    RequireArgumentCount(arguments, 3, 4, "Not enough arguments in SSNetGenST() call",
                         "Not enough arguments in SSNetGenST() call");
    int busIndex;
    Net& net = NetworkAndBus(arguments, busIndex, "Incorrect SSNetGen() arguments", wrong);
    if (busIndex < 0)
        RaiseDataError("No such bus in SSNetST()");
    Generator* gen = ElementArgument(arguments, net.GenMap, busIndex, wrong, "Generator not found");

    const int status = gen->GetStatus();
    Deliver(results, NewReal(status, ""));
    if (GivesReal(arguments, 3))
        SetGeneratorStatus(net, gen, net.Buses[busIndex], TruncateToInt(RealOf(arguments[3])));
    RefreshEditor(EditorRefreshDepth::Labels);
    return results.front();
}
