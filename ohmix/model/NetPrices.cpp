// Locational marginal prices from a rating perturbation between two buses.

#include "Net.h"

#include "NetDCModel.h"

#include <DCPrices.h>

#include <ConsoleOutput.h>

#include <algorithm>
#include <iostream>
#include <vector>

// Shared by LMPG, LMPD and LMPGD, which differ only in the optimisation they
// run. With r the index of busB (the reference of the computation) and w that
// of busA, the branches joining r and w have their ratings raised by delta
// MW; mu = (C1 - C0) / delta is the change of the optimum cost C, and the
// prices are the network part of the lossless DC model (DCPrices.h). Result:
// (n-1) x 2, column 0 the bus numbers of the buses other than r (index
// order), column 1 the prices; the 1 x 1 zero matrix when a bus is unknown,
// the buses are not joined, a joining branch has rating 0 or the DC model
// cannot be solved (the console's error stream says why); delta 0 gives
// mu 0. The ratings are restored exactly afterwards.
TNT::Matrix<double> Net::MarginalPrices(int busA, int busB, double delta,
                                        double (Net::*optimum)())
{
    const TNT::Matrix<double> nothing(1, 1, 0.0);
    const int r = FindBusIndex(busB);
    const int w = FindBusIndex(busA);
    if (r < 0 || w < 0)
        return nothing;
    const std::vector<Bus*>& neighbours = Buses[r]->Neighbours;
    if (std::find(neighbours.begin(), neighbours.end(), Buses[w]) == neighbours.end())
        return nothing;

    const int n = static_cast<int>(Buses.size());
    TNT::Matrix<double> result(n - 1, 2, 0.0);
    for (int i = 0, k = 0; i < n; ++i)
        if (i != r)
            result[k++][0] = Buses[i]->GetNumber();

    const double c0 = (this->*optimum)();

    std::vector<Branch*> joining;
    for (const auto& entry : BranchMap) {
        Branch* branch = entry.second;
        const int f = branch->FromIndex;
        const int t = branch->ToIndex;
        if ((f == r && t == w) || (f == w && t == r))
            joining.push_back(branch);
    }
    std::vector<double> saved;
    for (const Branch* branch : joining) {
        if (branch->GetRating(PBase) == 0.0)
            return nothing;
        saved.push_back(branch->GetRating(1.0)); // RATEA in MVA, exactly
    }
    for (Branch* branch : joining)
        branch->SetRating(PBase * branch->GetRating(PBase) + delta);
    const double c1 = (this->*optimum)();
    for (std::size_t b = 0; b < joining.size(); ++b)
        joining[b]->SetRating(saved[b]);

    const double mu = delta == 0.0 ? 0.0 : (c1 - c0) / delta;
    std::vector<double> prices;
    const DCStatus status = DCPriceColumn(DCModelOf(*this), w, r, mu, prices);
    if (!status.Solved()) {
        ConsoleErr(DCStatusMessage(*this, status) + "\n", std::cerr);
        return nothing;
    }
    for (std::size_t k = 0; k < prices.size(); ++k)
        result[k][1] = prices[k];
    return result;
}

// Prices with flexible generation (DCOPFFlexG); busA, busB bus numbers,
// delta in MW.
TNT::Matrix<double> Net::LMPG(int busA, int busB, double delta)
{
    return MarginalPrices(busA, busB, delta, &Net::DCOPFFlexG);
}

// Prices with flexible demand (DCOPFFlexD).
TNT::Matrix<double> Net::LMPD(int busA, int busB, double delta)
{
    return MarginalPrices(busA, busB, delta, &Net::DCOPFFlexD);
}

// Prices with flexible generation and demand (DCOPFFlexGD).
TNT::Matrix<double> Net::LMPGD(int busA, int busB, double delta)
{
    return MarginalPrices(busA, busB, delta, &Net::DCOPFFlexGD);
}
