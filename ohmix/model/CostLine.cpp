/*
 * Formats one cost line in fixed columns, saving the caller's flags and fill first and restoring
 * them after the line is written and flushed.
 */
#include "CostLine.h"

#include <iomanip>
#include <ostream>

#include <rawcase/PTIRealText.h>

void WriteCostLine(std::ostream& os, int busNumber, const std::string& id, const CostCurve& curve)
{
    const std::ios_base::fmtflags flags = os.flags();
    const char fill = os.fill();
    os.fill(' ');
    os.setf(std::ios_base::right, std::ios_base::adjustfield);

    // Indices past the end read as 0, so a curve of one or two coefficients still fills three
    // columns.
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
