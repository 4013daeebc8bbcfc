#include <flowcore/Net.h>

#include <iomanip>
#include <ostream>

#include <rawcase/PTIRealText.h>

#include <RecordWriteBack.h>

#include "HeaderLines.h"

// The bus line: the record's fields and the present voltage, reals with at
// least four decimals and the digits they need to read back as held. An
// angle that is still the record's (VA in radians) is written as VA.
std::ostream& operator<<(std::ostream& out, const Bus& bus)
{
    const std::ios_base::fmtflags saved = out.flags();
    out.setf(std::ios_base::right, std::ios_base::adjustfield);
    out.fill(' ');
    out.precision(4);
    out << std::setw(10) << bus.I() << ',' << std::setw(10) << bus.NAME() << ','
        << std::setw(9) << PTIRealText(bus.BASKV()) << ',' << std::setw(1) << bus.IDE() << ','
        << std::setw(10) << PTIRealText(bus.GL()) << ',' << std::setw(10) << PTIRealText(bus.BL())
        << ',' << std::setw(4) << bus.AREA() << ',' << std::setw(4) << bus.ZONE() << ','
        << std::setw(7) << PTIRealText(bus.V.real()) << ',' << std::setw(9)
        << PTIRealText(WrittenBack(bus.VA(), bus.V.imag(), DegToRad, RadToDeg));
    out.flags(saved);
    return out;
}

namespace {

// One section: its terminator line from the header, then its records.
template <typename Record>
void PrintSection(std::ostream& out, const std::vector<std::string>& com, std::size_t line,
                  const std::vector<Record>& records)
{
    out << HeaderLine(com, line) << '\n';
    for (const Record& record : records)
        out << record << '\n';
}

}  // namespace

// Writes the network as raw case text: the header lines as read, the buses
// with their present voltages (swing bus first), then the other sections
// from the records as read, each after its terminator line. Missing header
// lines are written empty.
bool Net::PrintRaw(std::ostream& out)
{
    for (std::size_t line = 0; line < 3; ++line)
        out << HeaderLine(Com_, line) << '\n';
    for (const Bus& bus : Buses_)
        out << bus << '\n';
    PrintSection(out, Com_, 3, PTIGens_);
    PrintSection(out, Com_, 4, PTIBranches_);
    PrintSection(out, Com_, 5, PTIAdjustments_);
    PrintSection(out, Com_, 6, PTIAreas_);
    PrintSection(out, Com_, 7, PTIDCLines_);
    PrintSection(out, Com_, 8, PTIShunts_);
    out << HeaderLine(Com_, 9) << '\n';
    out.flush();
    return true;
}
