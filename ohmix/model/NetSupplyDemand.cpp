// Supply and demand files: cost curves for the generators and loads of a
// built network.

#include "Net.h"

#include <istream>
#include <string>

#include <CostLines.h>

#include "NetBuildReports.h"

namespace {

// Applies every line of `in` to the elements (Bus::Gens or Bus::Loads, chosen
// by `list`) of the line's bus whose identifier equals the line's exactly.
// Lines that cannot be read or that name no bus or element are reported and
// change nothing; a file whose read fails is reported and changes nothing at
// all (false).
template <class Element>
bool ApplyCostLines(Net& net, std::istream& in, std::vector<Element*> Bus::*list, CostFileKind kind)
{
    const std::string refusal = ReadCostLines(
        in, kind,
        [&net, list](int bus) -> const std::vector<Element*>* {
            const int index = net.FindBusIndex(bus);
            return index < 0 ? nullptr : &(net.Buses[index]->*list);
        },
        [](const Element& element) { return element.GetID(); },
        [](const std::string& message) { ReportBuild(message + "\n"); });
    if (refusal.empty())
        return true;
    ReportBuild(refusal + "\n");
    return false;
}

} // namespace

bool Net::ReadSupply(std::istream& in)
{
    return ApplyCostLines(*this, in, &Bus::Gens, {"Supply", "generator"});
}

bool Net::ReadDemand(std::istream& in)
{
    return ApplyCostLines(*this, in, &Bus::Loads, {"Demand", "load"});
}
