#include "OPFRefusal.h"

#include <flowcore/Load.h>

#include "MinConGenLin.h"
#include "OPFLocalMinimum.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

namespace {

// Limits within this share of the total (at least 1 MW) meet it.
const double Meeting = 1e-9;

std::string MW(double mw)
{
    std::ostringstream text;
    text << mw << " MW";
    return text.str();
}

// The sums of the free columns [first, first + count) of p's bounds, in MW.
void SummedLimits(const OPFProblem& p, int first, int count, double PBase, double& lo, double& hi)
{
    lo = hi = 0.0;
    for (int j = first; j >= 0 && j < first + count; ++j) {
        lo += PBase * p.lower[j];
        hi += PBase * p.upper[j];
    }
}

// The sentence for a wanted total beyond the limits of the free side, empty
// where they meet it.
std::string UnmetBalance(const OPFProblem& p, double PBase)
{
    double wanted = 0.0; // sum of the balances' right-hand sides: fixed demand less fixed generation
    for (int i = 0; i < p.n; ++i)
        wanted += PBase * p.b[i];
    double gLo, gHi, dLo, dHi;
    SummedLimits(p, p.generation, static_cast<int>(p.units.size()), PBase, gLo, gHi);
    SummedLimits(p, p.demand, p.demand >= 0 ? p.n : 0, PBase, dLo, dHi);
    const double slack = Meeting * std::max(1.0, std::fabs(wanted));
    const bool above = wanted > gHi - dLo + slack, below = wanted < gLo - dHi - slack;
    if (!above && !below)
        return "";
    if (p.demand < 0)
        return above ? "The load of " + MW(wanted) + " lies above the in-service units' summed PMax of " + MW(gHi) + "."
                     : "The load of " + MW(wanted) + " lies below the in-service units' summed PMin of " + MW(gLo) + ".";
    if (p.generation < 0)
        return below ? "The generation of " + MW(-wanted) + " lies above the demands' summed maximum of " + MW(dHi) + "."
                     : "The generation of " + MW(-wanted) + " lies below the demands' summed minimum of " + MW(dLo) + ".";
    return above ? "The in-service units' summed PMax of " + MW(gHi) + " lies below the demands' summed minimum of " +
                       MW(dLo + wanted) + "."
                 : "The in-service units' summed PMin of " + MW(gLo) + " lies above the demands' summed maximum of " +
                       MW(dHi + wanted) + ".";
}

// The sentence for the first free unit or demand whose limit is not a
// finite number, empty where there is none.
std::string InfiniteLimit(const OPFProblem& p, const std::vector<Bus>& buses)
{
    const std::string why = " is not finite, and the minimiser takes finite limits only.";
    for (const Generator* unit : p.units)
        for (const auto& [name, limit] : {std::pair<const char*, double>{"PMin", unit->PMin}, {"PMax", unit->PMax}})
            if (!std::isfinite(limit))
                return std::string("The ") + name + " of generator " + unit->ID() + " at bus " +
                       std::to_string(unit->I()) + why;
    for (int i = 0; p.demand >= 0 && i < p.n; ++i) {
        if (buses[i].LoadPtrs.empty())
            continue;
        const Load& load = *buses[i].LoadPtrs.front();
        if (!std::isfinite(load.Cost.Min) || !std::isfinite(load.Cost.Max))
            return "The demand range of load " + load.ID() + " at bus " + std::to_string(load.I()) + why;
    }
    return "";
}

} // namespace

std::string NoSolutionReason(const OPFProblem& p, const std::vector<Bus>& buses, double PBase)
{
    const std::string infinite = InfiniteLimit(p, buses);
    if (!infinite.empty())
        return infinite;
    const std::string unmet = UnmetBalance(p, PBase);
    if (!unmet.empty())
        return unmet;
    if (MinConLastReport().infeasible)
        return "The branch ratings and the angle limits leave no flow that balances every bus.";
    const std::string curve = CurveNotConvex(p, buses);
    return curve.empty() ? "The minimiser did not converge." : "The minimiser did not converge; " +
                                                                   std::string(1, std::tolower(curve[0])) +
                                                                   curve.substr(1) + ".";
}
