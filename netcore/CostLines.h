// The supply and demand files of both network models: each line read gives
// its polynomial curve to the elements it names. For the models, which
// compile against the raw case reader's headers and link it.
#ifndef OHMIX_NETCORE_COSTLINES_H
#define OHMIX_NETCORE_COSTLINES_H

#include <rawcase/CostFileLines.h>

#include <istream>
#include <string>

// Reads the cost lines of in to its end. Every element of the line's bus
// whose identifier equals the line's exactly gets the line's curve
// (coefficients, lower and upper limit). elementsAt(bus number) is a pointer
// to the bus's list of element pointers, null for no such bus; idOf(element)
// is an element's identifier. A line that cannot be read or names no bus or
// element changes nothing and is handed to report (without a line end). A
// file whose read fails changes nothing at all: returns the refusal
// (ReadCostFile), else an empty string.
template <class ElementsAt, class IdOf, class Report>
std::string ReadCostLines(std::istream& in, CostFileKind kind, ElementsAt elementsAt, IdOf idOf,
                          Report report)
{
    return ReadCostFile(
        in, kind,
        [&](const CostFileLine& line) {
            const auto* elements = elementsAt(line.Bus);
            if (elements == nullptr)
                return CostLineTarget::NoBus;
            CostLineTarget target = CostLineTarget::NoElement;
            for (auto* element : *elements) {
                if (idOf(*element) != line.Id)
                    continue;
                element->Cost = {line.Coefficients, line.Min, line.Max};
                target = CostLineTarget::Applied;
            }
            return target;
        },
        [&](const std::string& message) { report(message); });
}

#endif
