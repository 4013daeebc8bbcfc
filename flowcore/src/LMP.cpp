// Locational marginal prices from the sensitivity of an optimal power flow's
// value to the rating of the branch(es) between two adjacent buses: the
// network part (DCPrices.h) of the lossless DC model the optimal power flows
// balance with, s = (c1 - c0) / step the change of the optimal value per MVA
// of rating.
#include "DCModel.h"
#include "DCOPF.h"
#include "OperatingPoint.h"

#include <flowcore/Net.h>

#include "NetInternals.h"
#include "NoBuses.h"

#include <DCPrices.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The prices of study around the branches between busA and busB; see
// Net::LMPG. Empty prices on a refusal; the ratings are always as before the call.
void LocationalPrices(Net& net, const std::string& study, std::vector<Branch>& branches,
                      const DCNetwork& network, int busA, int busB, double step, double (Net::*opf)(),
                      bool raiseAll, TNT::Array2D<double>& prices)
{
    prices = TNT::Array2D<double>();
    if (RefusedWithoutBuses(net, study) || step == 0.0 || !std::isfinite(step))
        return;
    const std::map<int, int>& index = net.Glob2IntBNum();
    const auto foundB = index.find(busB);
    if (foundB == index.end())
        return;
    const auto foundA = index.find(busA);
    if (foundA == index.end())
        return;
    const int a = foundA->second, b = foundB->second;
    const std::vector<int>& neighbours = net.Buses()[b].Neighbours;
    if (std::find(neighbours.begin(), neighbours.end(), a) == neighbours.end())
        return;

    const int n = static_cast<int>(net.Buses().size());
    TNT::Array2D<double> result(n - 1, 2, 0.0);
    for (int i = 0; i < n; ++i)
        if (i != b)
            result[ReducedIndex(i, b)][0] = net.Int2GlobBNum().at(i);

    // Both solves start from the state of before: the first one and its
    // power flow rewrite outputs and bus sums (the swing generation with the
    // losses) that the second would otherwise take as given.
    const OperatingPoint start(net);
    const double c0 = (net.*opf)();
    if (!LastDCOPFSolved())
        return;
    start.Restore(net);
    // The branches joining a and b (LMPGD: the first only), with their ratings.
    std::vector<std::pair<Branch*, double>> raised;
    for (Branch& branch : branches) {
        const bool joins = (branch.FromIndex == a && branch.ToIndex == b) ||
                           (branch.FromIndex == b && branch.ToIndex == a);
        if (!joins)
            continue;
        // An unrated branch is unlimited, and a rating brought to 0 would be too.
        if (branch.RATEA() == 0.0 || branch.RATEA() + step == 0.0)
            return;
        raised.emplace_back(&branch, branch.RATEA());
        if (!raiseAll)
            break;
    }
    for (auto& entry : raised)
        entry.first->RATEA() = entry.second + step;
    const double c1 = (net.*opf)();
    const bool solved = LastDCOPFSolved();
    for (auto& entry : raised)
        entry.first->RATEA() = entry.second;
    if (!solved)
        return;

    std::vector<double> v;
    if (!ReportDCStatus(branches, DCPriceColumn(network, a, b, (c1 - c0) / step, v)))
        return;
    for (std::size_t r = 0; r < v.size(); ++r)
        result[r][1] = v[r];
    prices = result;
}

} // namespace

// Prices around Net::DCOPF: raises the rating (RATEA, MVA) of every branch
// between bus numbers busA and busB by step, solves before and after and
// returns n - 1 rows (bus number, price) without busB. Empty when the
// network has no buses (NoBuses.h), a bus is unknown, the buses are not
// adjacent, step is 0 or not finite, a rating to raise is 0 or would become
// 0, either optimal power flow fails or the DC model cannot be solved (a
// message says why).
const TNT::Array2D<double>& Net::LMPG(int busA, int busB, double step)
{
    LocationalPrices(*this, "LMPG", Branches_, Internals::DCModel(*this), busA, busB, step, &Net::DCOPF,
                     true, LMPGPrices_);
    return LMPGPrices_;
}

// As LMPG around Net::DCOPFFlexD.
const TNT::Array2D<double>& Net::LMPD(int busA, int busB, double step)
{
    LocationalPrices(*this, "LMPD", Branches_, Internals::DCModel(*this), busA, busB, step, &Net::DCOPFFlexD,
                     true, LMPDPrices_);
    return LMPDPrices_;
}

// As LMPG around Net::DCOPFFlexGD, raising only the first branch between the buses.
const TNT::Array2D<double>& Net::LMPGD(int busA, int busB, double step)
{
    LocationalPrices(*this, "LMPGD", Branches_, Internals::DCModel(*this), busA, busB, step, &Net::DCOPFFlexGD,
                     false, LMPGDPrices_);
    return LMPGDPrices_;
}
