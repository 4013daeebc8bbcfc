// Supply and demand files: cost curves for the generators and loads of a
// built network.

#include "Net.h"

#include <istream>
#include <string>

#include <rawcase/CostFileLines.h>

#include "NetBuildReports.h"

namespace {

// Applies every line of `in` to the elements (Bus::Gens or Bus::Loads, chosen
// by `list`) of the line's bus whose identifier equals the line's exactly.
// Lines that cannot be read or that name no bus or element are reported and
// change nothing.
template <class Element>
void ApplyCostLines(Net& net, std::istream& in, std::vector<Element*> Bus::*list, CostFileKind kind)
{
    ReadCostFile(
        in, kind,
        [&net, list](const CostFileLine& line) {
            const int index = net.FindBusIndex(line.Bus);
            if (index < 0)
                return CostLineTarget::NoBus;
            CostLineTarget target = CostLineTarget::NoElement;
            for (Element* element : net.Buses[index]->*list) {
                if (element->GetID() != line.Id)
                    continue;
                element->Cost = CostCurve(line.Coefficients, line.Min, line.Max);
                target = CostLineTarget::Applied;
            }
            return target;
        },
        [](const std::string& message) { ReportBuild(message + "\n"); });
}

} // namespace

bool Net::ReadSupply(std::istream& in)
{
    ApplyCostLines(*this, in, &Bus::Gens, {"Supply", "generator"});
    return true;
}

bool Net::ReadDemand(std::istream& in)
{
    ApplyCostLines(*this, in, &Bus::Loads, {"Demand", "load"});
    return true;
}
