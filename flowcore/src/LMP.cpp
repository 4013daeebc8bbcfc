// Locational marginal prices from the sensitivity of an optimal power flow's
// value to the rating of the branch(es) between two adjacent buses.
//
// With B the lossless DC susceptance the optimal power flows balance with
// (DCSusceptance.h), bus b as reference and Bred = B without row and column
// b, the prices are Bred^-1 (r1 + r2), solved by sparse LU, with r1[r(i)] =
// -B[i][b] and r2 zero except r2[r(a)] = B[a][b] s, s = (c1 - c0) / step the
// change of the optimal value per MVA of rating.
#include "DCOPF.h"
#include "DCSusceptance.h"

#include <flowcore/Net.h>

#include <SparseLU.h>

#include <algorithm>
#include <cmath>

namespace {

// Row of internal index i in the order without bus b.
int Reduced(int i, int b)
{
    return i < b ? i : i - 1;
}

// The prices around the branches between busA and busB; see Net::LMPG.
// Empty prices on a refusal; the ratings are always as before the call.
void LocationalPrices(Net& net, std::vector<Branch>& branches, int busA, int busB,
                      double step, double (Net::*opf)(), bool raiseAll, TNT::Array2D<double>& prices)
{
    prices = TNT::Array2D<double>();
    if (step == 0.0 || !std::isfinite(step))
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
    const DCSusceptance B(n, branches);
    TNT::Array2D<double> result(n - 1, 2, 0.0);
    std::vector<double> rhs(n - 1, 0.0);
    for (int i = 0; i < n; ++i) {
        if (i == b)
            continue;
        result[Reduced(i, b)][0] = net.Int2GlobBNum().at(i);
        rhs[Reduced(i, b)] = -B.At(i, b);
    }

    const double c0 = (net.*opf)();
    if (!LastDCOPFSolved())
        return;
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

    const double s = (c1 - c0) / step;
    rhs[Reduced(a, b)] += B.At(a, b) * s;
    // A singular Bred (a zero pivot) leaves column 1 at 0.
    SparseLU lu(B.Reduced(b));
    if (!lu.Singular()) {
        lu.Solve(rhs, 1);
        for (int r = 0; r < n - 1; ++r)
            result[r][1] = rhs[r];
    }
    prices = result;
}

} // namespace

// Prices around Net::DCOPF: raises the rating (RATEA, MVA) of every branch
// between bus numbers busA and busB by step, solves before and after and
// returns n - 1 rows (bus number, price) without busB. Empty when a bus is
// unknown, the buses are not adjacent, step is 0 or not finite, a rating to
// raise is 0 or would become 0, or either optimal power flow fails.
const TNT::Array2D<double>& Net::LMPG(int busA, int busB, double step)
{
    LocationalPrices(*this, Branches_, busA, busB, step, &Net::DCOPF, true, LMPGPrices_);
    return LMPGPrices_;
}

// As LMPG around Net::DCOPFFlexD.
const TNT::Array2D<double>& Net::LMPD(int busA, int busB, double step)
{
    LocationalPrices(*this, Branches_, busA, busB, step, &Net::DCOPFFlexD, true, LMPDPrices_);
    return LMPDPrices_;
}

// As LMPG around Net::DCOPFFlexGD, raising only the first branch between the buses.
const TNT::Array2D<double>& Net::LMPGD(int busA, int busB, double step)
{
    LocationalPrices(*this, Branches_, busA, busB, step, &Net::DCOPFFlexGD, false, LMPGDPrices_);
    return LMPGDPrices_;
}
