#include <rawcase/PTIParse.h>

#include <ostream>
#include <set>
#include <sstream>

#include <rawcase/PTIParseRecords.h>
#include <rawcase/PTIReadBack.h>

namespace {

// Writes header line k (0-based), or an empty line when the header is short.
void PrintHeaderLine(std::ostream& text, const std::vector<std::string>& header, std::size_t k)
{
    text << (k < header.size() ? header[k] : std::string()) << '\n';
}

// Writes every record of one section into text, each ended with a line end,
// then header line `end`; false at the first record that would not read back
// as one record of its section: its reader refuses its line
// (PTIReadBackRefusal), or the case reader would take the line for the
// section's end (a record of bus 0).
template <class Record>
bool PrintSection(std::ostream& text, const std::vector<Record>& records,
                  const std::vector<std::string>& header, std::size_t end)
{
    for (const Record& record : records) {
        const std::string written = PTIWritten(record);
        if (PTIIsSectionEnd(written) || !PTIWrittenRefusal<Record>(written).empty())
            return false;
        text << written << '\n';
    }
    PrintHeaderLine(text, header, end);
    return true;
}

// The case reader refuses a second bus record of a number.
bool BusNumbersUnique(const std::vector<PTIBus>& buses)
{
    std::set<int> numbers;
    for (const PTIBus& bus : buses)
        if (!numbers.insert(bus.I()).second)
            return false;
    return true;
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
    // The case is written whole or not at all.
    std::ostringstream text;
    for (std::size_t k = 0; k < 3; ++k)
        PrintHeaderLine(text, header, k);
    const bool readable = BusNumbersUnique(buses) && PrintSection(text, buses, header, 3)
                          && PrintSection(text, gens, header, 4)
                          && PrintSection(text, branches, header, 5)
                          && PrintSection(text, adjustments, header, 6)
                          && PrintSection(text, areas, header, 7)
                          && PrintSection(text, dcLines, header, 8)
                          && PrintSection(text, shunts, header, 9);
    if (!readable)
        return false;
    out << text.str() << std::flush;
    return true;
}
