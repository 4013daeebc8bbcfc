/*
 * Builds the refusal text for a unit or demand whose MW range falls off its piecewise-linear
 * curve: RangeOffCurve phrases one range, and TermRangeOffCurve scans an OPF problem's free units,
 * then its demands, and returns the first as a sentence.
 */
#include "CurveRanges.h"

#include <flowcore/Load.h>

#include "CurveSlope.h"

#include <cctype>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

std::string MW(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // Digits enough to tell a range end from a point beyond their rounding.
    text << std::setprecision(15) << value << " MW";
    return text.str();
}

// A sentence of its own.
std::string Sentence(const std::string& text)
{
    // An empty text stays empty, so no lone "." is returned.
    return text.empty() ? text : static_cast<char>(std::toupper(text[0])) + text.substr(1) + ".";
}

} // namespace

std::string RangeOffCurve(const std::string& whose, const char* curve, const CostCurve& c, double lo, double hi)
{
    // Polynomial curves, and ranges within rounding of the points, give empty here.
    if (!RangeLeavesPoints(c, lo, hi))
        return "";
    const std::string range = "the range of " + whose + ", " + MW(lo) + " to " + MW(hi);
    if (c.Points.empty() || c.Values.empty())
        return range + ", leaves its " + curve + " curve, which has no points";
    // The last index that both Points and Values hold, so a point without a value is never named.
    const std::size_t last = std::min(c.Points.size(), c.Values.size()) - 1;
    return range + ", leaves the points of its " + curve + " curve, " + MW(c.Points.front()) + " to " +
           MW(c.Points[last]);
}

std::string TermRangeOffCurve(const OPFProblem& p, const std::vector<Bus>& buses, double PBase)
{
    for (std::size_t k = 0; k < p.units.size(); ++k) {
        const Generator& unit = *p.units[k];
        const double base = buses[p.unitBus[k]].MVABase;
        // Unit k's per-unit bounds sit at p.generation + k and are scaled by its bus's base.
        const int j = p.generation + static_cast<int>(k);
        const std::string text = RangeOffCurve("generator " + unit.ID() + " at bus " + std::to_string(unit.I()),
                                               "supply", unit.Cost, base * p.lower[j], base * p.upper[j]);
        if (!text.empty())
            return Sentence(text);
    }
    // A negative p.demand skips demands; only each bus's first load is checked, at PBase.
    for (int i = 0; p.demand >= 0 && i < p.n; ++i) {
        if (buses[i].LoadPtrs.empty())
            continue;
        const Load& load = *buses[i].LoadPtrs.front();
        const std::string text =
            RangeOffCurve("load " + load.ID() + " at bus " + std::to_string(load.I()), "benefit",
                          load.Cost, PBase * p.lower[p.demand + i], PBase * p.upper[p.demand + i]);
        if (!text.empty())
            return Sentence(text);
    }
    return "";
}
