#include "DCPowerFlow.h"

#include "ReducedSusceptance.h"

#include <algorithm>
#include <utility>

DCStatus DCAngles(const DCNetwork& network, const std::vector<double>& withdrawal, std::vector<double>& angles)
{
    return DCAngleSolver(network).Angles(withdrawal, angles);
}

DCAngleSolver::DCAngleSolver(const DCNetwork& network)
    : network_(network), bred_(network, 0), factored_(bred_.Status())
{
}

DCStatus DCAngleSolver::Angles(const std::vector<double>& withdrawal, std::vector<double>& angles)
{
    angles.clear();
    const int n = network_.Buses();
    if (n == 0 || !factored_.Solved())
        return factored_;
    std::vector<double> rhs(n - 1);
    for (int i = 1; i < n; ++i)
        rhs[i - 1] = -(withdrawal[i] + network_.ConstantWithdrawal(i));
    bred_.Solve(rhs);
    // A result that is not finite refuses that solve alone: the factors'
    // verdict (factored_) holds for the next.
    if (!bred_.Accepts(rhs.data(), n - 1))
        return bred_.Status();
    angles.assign(n, 0.0);
    std::copy(rhs.begin(), rhs.end(), angles.begin() + 1);
    return factored_;
}

std::vector<double> DCBranchFlows(const DCNetwork& network, const std::vector<double>& angles)
{
    std::vector<double> flows(network.Branches(), 0.0);
    for (int k = 0; k < network.Branches(); ++k)
        flows[k] = network.Flow(k, angles);
    return flows;
}

// Row c-1 of Bred^-1 (Bred symmetric: also its column) goes, times -b_k or
// +b_k, into the rows of the branches that end at bus c. Only a block of
// inverse rows is held at a time.
DCStatus AddDistributionFactors(const DCNetwork& network, const std::function<double*(int)>& row)
{
    const int n = network.Buses();
    const int reduced = n - 1;
    ReducedSusceptance bred(network, 0);
    if (reduced <= 0 || !bred.Status().Solved())
        return bred.Status();
    // The terms of each inverse row: (branch, coefficient).
    std::vector<std::vector<std::pair<int, double>>> terms(reduced);
    for (int k = 0; k < network.Branches(); ++k) {
        if (!network.Carries(k))
            continue;
        const double b = network.Susceptance(k);
        const DCBranch& branch = network.Branch(k);
        if (branch.From > 0)
            terms[branch.From - 1].emplace_back(k, -b);
        if (branch.To > 0)
            terms[branch.To - 1].emplace_back(k, b);
    }
    bred.ForEachInverseRow([&](int i, const double* inverse) {
        for (const auto& [k, coefficient] : terms[i]) {
            double* out = row(k);
            for (int c = 0; c < reduced; ++c)
                out[c] += coefficient * inverse[c];
        }
    });
    // One row refused takes them all back to the zeros they were given.
    for (int k = 0; k < network.Branches(); ++k)
        if (network.Carries(k) && !bred.Accepts(row(k), reduced)) {
            for (int j = 0; j < network.Branches(); ++j)
                if (network.Carries(j))
                    std::fill_n(row(j), reduced, 0.0);
            break;
        }
    return bred.Status();
}
