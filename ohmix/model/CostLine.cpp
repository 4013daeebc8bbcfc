#include "CostLine.h"

#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <vector>

#include <rawcase/PTIRealText.h>

namespace {

// The field starting at pos after blanks and tabs, up to the next comma or
// the line end; pos moves onto that comma (npos at the line end).
std::string NextField(const std::string& line, std::string::size_type& pos)
{
    const std::string::size_type start = line.find_first_not_of(" \t", pos);
    const std::string::size_type comma = line.find(',', pos);
    pos = comma;
    if (start == std::string::npos || (comma != std::string::npos && start > comma))
        return {};
    return line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
}

std::vector<double> Coefficients(const std::string& text)
{
    std::vector<double> values;
    std::string::size_type pos = 0;
    while ((pos = text.find_first_not_of(" \t\n,", pos)) != std::string::npos) {
        const std::string::size_type end = text.find_first_of(" \t\n,", pos);
        values.push_back(std::atof(text.substr(pos, end - pos).c_str()));
        pos = end;
    }
    return values;
}

} // namespace

bool ParseCostLine(const std::string& rawLine, CostLine& out)
{
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();

    const std::string::size_type first = line.find(',');
    if (first == std::string::npos)
        return false;
    std::string::size_type pos = first + 1;
    const std::string id = NextField(line, pos);
    if (pos == std::string::npos)
        return false;
    ++pos;
    const std::string lower = NextField(line, pos);
    if (pos == std::string::npos)
        return false;
    ++pos;
    const std::string upper = NextField(line, pos);

    out.BusNumber = std::atoi(line.substr(0, first).c_str());
    out.ID = id;
    out.Curve = CostCurve(pos == std::string::npos ? std::vector<double>() : Coefficients(line.substr(pos)),
                          std::atof(lower.c_str()), std::atof(upper.c_str()));
    return true;
}

void WriteCostLine(std::ostream& os, int busNumber, const std::string& id, const CostCurve& curve)
{
    const std::ios_base::fmtflags flags = os.flags();
    const char fill = os.fill();
    os.fill(' ');
    os.setf(std::ios_base::right, std::ios_base::adjustfield);

    const auto coefficient = [&curve](std::size_t k) {
        return k < curve.Coefficients.size() ? curve.Coefficients[k] : 0.0;
    };
    os << std::setw(6) << busNumber << ',' << std::setw(4) << id << ',' << std::setw(10)
       << PTIRealText(curve.Min) << ',' << std::setw(10) << PTIRealText(curve.Max);
    for (std::size_t k = 0; k < 3; ++k)
        os << ',' << std::setw(10) << PTIRealText(coefficient(k));
    os << '\n' << std::flush;

    os.flags(flags);
    os.fill(fill);
}
