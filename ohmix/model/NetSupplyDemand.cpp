// Supply and demand files: cost curves for the generators and loads of a
// built network.

#include "Net.h"

#include <cmath>
#include <istream>
#include <string>

#include "CostLine.h"
#include "NetBuildReports.h"

namespace {

bool IsFinite(const CostCurve& curve)
{
    for (double c : curve.Coefficients)
        if (!std::isfinite(c))
            return false;
    return std::isfinite(curve.Min) && std::isfinite(curve.Max);
}

// Applies every line of `in` to the elements (Bus::Gens or Bus::Loads, chosen
// by `list`) of the line's bus whose identifier equals the line's exactly.
// Short lines are skipped; a line naming an unknown bus, or holding a number
// that is not finite, is reported and changes nothing.
template <class Element>
void ApplyCostLines(Net& net, std::istream& in, std::vector<Element*> Bus::*list, const char* kind)
{
    std::string text;
    CostLine line;
    while (std::getline(in, text)) {
        if (!ParseCostLine(text, line))
            continue;
        if (!IsFinite(line.Curve)) {
            ReportBuild(std::string("Number that is not finite in ") + kind + " data: \"" + text + "\"\n");
            continue;
        }
        const int index = net.FindBusIndex(line.BusNumber);
        if (index < 0) {
            ReportUnknownBus(line.BusNumber, kind);
            continue;
        }
        for (Element* element : net.Buses[index]->*list)
            if (element->GetID() == line.ID)
                element->Cost = line.Curve;
    }
}

} // namespace

bool Net::ReadSupply(std::istream& in)
{
    ApplyCostLines(*this, in, &Bus::Gens, "supply");
    return true;
}

bool Net::ReadDemand(std::istream& in)
{
    ApplyCostLines(*this, in, &Bus::Loads, "demand");
    return true;
}
