#include <rawcase/PTIParse.h>

#include <algorithm>
#include <ostream>

namespace {

// Writes every record of one section, each ended with a line end.
template <class Record>
void PrintSection(std::ostream& out, const std::vector<Record>& records)
{
    for (const Record& record : records)
        out << record << std::endl;
}

// Writes header line k (0-based), or an empty line when the header is short.
void PrintHeaderLine(std::ostream& out, const std::vector<std::string>& header, std::size_t k)
{
    out << (k < header.size() ? header[k] : std::string()) << std::endl;
}

} // namespace

bool PTIPrint(std::ostream& out, const std::vector<PTIBus>& buses,
              const std::vector<PTIGenerator>& gens, const std::vector<PTIBranch>& branches,
              const std::vector<PTITransformerAdjustment>& adjustments,
              const std::vector<PTIAreaInterchange>& areas,
              const std::vector<PTITwoTerminalDC>& dcLines,
              const std::vector<PTISwitchedShunt>& shunts,
              const std::vector<std::string>& header, const double& /*base*/)
{
    // A bus numbered 0 would be written as the end of the bus section.
    if (std::any_of(buses.begin(), buses.end(), [](const PTIBus& bus) { return bus.I() == 0; }))
        return false;
    for (std::size_t k = 0; k < 3; ++k)
        PrintHeaderLine(out, header, k);
    PrintSection(out, buses);
    PrintHeaderLine(out, header, 3);
    PrintSection(out, gens);
    PrintHeaderLine(out, header, 4);
    PrintSection(out, branches);
    PrintHeaderLine(out, header, 5);
    PrintSection(out, adjustments);
    PrintHeaderLine(out, header, 6);
    PrintSection(out, areas);
    PrintHeaderLine(out, header, 7);
    PrintSection(out, dcLines);
    PrintHeaderLine(out, header, 8);
    PrintSection(out, shunts);
    PrintHeaderLine(out, header, 9);
    return true;
}
