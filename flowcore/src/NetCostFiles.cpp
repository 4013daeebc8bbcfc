#include <flowcore/Net.h>
#include <flowcore/NetError.h>

#include <istream>

#include <rawcase/CostFileLines.h>

namespace {

// Reads cost lines to the end of the stream; every element (pointer list of
// the line's bus, selected by elementsOf) whose ID equals the line's
// identifier exactly gets the line's polynomial curve. A line that cannot be
// read or names no bus or element is reported and changes nothing.
template <typename Lookup, typename Elements>
void ReadCostLines(std::istream& in, CostFileKind kind, Lookup busIndexOf, Elements elementsOf)
{
    ReadCostFile(
        in, kind,
        [&](const CostFileLine& line) {
            const int index = busIndexOf(line.Bus);
            if (index < 0)
                return CostLineTarget::NoBus;
            CostLineTarget target = CostLineTarget::NoElement;
            for (auto* element : elementsOf(index)) {
                if (element->ID() != line.Id)
                    continue;
                element->Cost = CostCurve(line.Coefficients, line.Min, line.Max);
                target = CostLineTarget::Applied;
            }
            return target;
        },
        [](const std::string& message) { NetError(__FILE__, __LINE__, " " + message + "."); });
}

}  // namespace

// Reads a supply file into the generators' curves; sets CostPAvailable.
bool Net::ReadSupply(std::istream& in)
{
    ReadCostLines(
        in, {"Supply", "generator"}, [this](int bus) { return BusIndexOf(bus); },
        [this](int index) -> std::vector<Generator*>& { return Buses_[index].GenPtrs; });
    CostPAvailable_ = true;
    return true;
}

// Reads a demand file into the loads' curves; sets no flag.
bool Net::ReadDemand(std::istream& in)
{
    ReadCostLines(
        in, {"Demand", "load"}, [this](int bus) { return BusIndexOf(bus); },
        [this](int index) -> std::vector<Load*>& { return Buses_[index].LoadPtrs; });
    return true;
}
