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

// The optional argument at `position` when it is there and a Real, else the
// fallback; an argument of another type is ignored.
double OptionalReal(const std::vector<Data*>& arguments, std::size_t position, double fallback)
{
    if (position < arguments.size() && IsReal(arguments[position]))
        return RealOf(arguments[position]);
    return fallback;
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

} // namespace

// SSNetLoad(name, bus number, load identifier [, P [, Q]]): the load's P and
// Q (MW, Mvar) before the call, then P and Q set to the values given (an
// omitted one keeps its value). The bus's load sum and its record's PL and
// QL follow.
Data* Builtin_SSNetLoad(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    const char* const wrong = "Incorrect SSNetLoad() arguments";
    results.clear();
    RequireArgumentCount(arguments, 3, 5, "Not enough arguments in SSNetLoad() call",
                         "Too many arguments in SSNetLoad() call");
    const ElementPower<Load> call = TakeElementPower(arguments, results, &Net::LoadMap,
                                                     &Load::GetConstantPower, wrong, "Load not found");
    const double p = OptionalReal(arguments, 3, call.stored.real());
    const double q = OptionalReal(arguments, 4, call.stored.imag());
    SetElementPower(call, {p, q}, &Load::SetConstantPower);

    Bus* bus = call.net.Buses[call.busIndex];
    bus->LoadSum = bus->SumLoads();
    if (PTIBus* record = BusRecord(bus)) {
        record->PL() = p;
        record->QL() = q;
    }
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
// record take the values given, an omitted one its present value.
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

    const double magnitude = OptionalReal(arguments, 2, voltage.real());
    const double angle = OptionalReal(arguments, 3, voltage.imag());
    bus->VoltMag = magnitude;
    bus->VoltAngle = angle;
    bus->SetVoltage({magnitude, angle});
    if (voltage != std::complex<double>(magnitude, angle))
        EditorRecordsChanged(net);
    RefreshEditor(EditorRefreshDepth::Labels);
    return results.front();
}

// SSNetGenST(name, bus number, generator identifier [, status]): the
// generator's status before the call; then the status given (truncated).
// Unless it is the swing bus, the bus becomes a generator bus (type 2, its
// scheduled voltage, the summed generation) while any of its generators is
// in service, else a load bus (type 1) without generation.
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
    gen->SetStatus(arguments.size() == 4 && IsReal(arguments[3])
                       ? TruncateToInt(RealOf(arguments[3]))
                       : status);

    Bus* bus = net.Buses[busIndex];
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
    if (gen->GetStatus() != status || bus->Type != typeBefore)
        EditorRecordsChanged(net);
    RefreshEditor(EditorRefreshDepth::Labels);
    return results.front();
}
