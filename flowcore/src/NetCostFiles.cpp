#include <flowcore/Net.h>
#include <flowcore/NetError.h>

#include <cmath>
#include <istream>

#include "CostLine.h"

namespace {

bool IsFinite(const CostLine& parsed)
{
    for (double c : parsed.Coefficients)
        if (!std::isfinite(c))
            return false;
    return std::isfinite(parsed.Min) && std::isfinite(parsed.Max);
}

// Reads cost lines until the stream ends or a line is too long; every
// element (pointer list of the line's bus, selected by elementsOf) whose ID
// equals the line's identifier exactly gets the line's polynomial curve.
// Lines too short to hold the four fields and unknown buses change nothing;
// a line holding a number that is not finite is reported and changes nothing.
template <typename Lookup, typename Elements>
void ReadCostLines(std::istream& in, Lookup busIndexOf, Elements elementsOf)
{
    std::string line;
    while (std::getline(in, line) && line.size() <= MaxCostLineLength) {
        CostLine parsed;
        if (!ParseCostLine(line, parsed))
            continue;
        if (!IsFinite(parsed)) {
            NetError(__FILE__, __LINE__, " Number that is not finite in cost line \"" + line + "\".");
            continue;
        }
        const int index = busIndexOf(parsed.Bus);
        if (index < 0)
            continue;
        for (auto* element : elementsOf(index))
            if (element->ID() == parsed.Id)
                element->Cost = CostCurve(parsed.Coefficients, parsed.Min, parsed.Max);
    }
}

}  // namespace

// Reads a supply file into the generators' curves; sets CostPAvailable.
bool Net::ReadSupply(std::istream& in)
{
    ReadCostLines(
        in, [this](int bus) { return BusIndexOf(bus); },
        [this](int index) -> std::vector<Generator*>& { return Buses_[index].GenPtrs; });
    CostPAvailable_ = true;
    return true;
}

// Reads a demand file into the loads' curves; sets no flag.
bool Net::ReadDemand(std::istream& in)
{
    ReadCostLines(
        in, [this](int bus) { return BusIndexOf(bus); },
        [this](int index) -> std::vector<Load*>& { return Buses_[index].LoadPtrs; });
    return true;
}
