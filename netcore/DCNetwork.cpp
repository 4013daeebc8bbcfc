/*
 * Builds the DC susceptance matrix B' as one column-sorted sparse row per bus, with each branch's
 * b_k and each bus's constant withdrawal C_i. The constructor takes the branches in order and
 * skips those that carry nothing. It leaves out a branch whose b_k is not finite or would overflow
 * an entry, recording only the first one left out. Every other branch gets its four stamps and its
 * shift flow. Reduced copies B' without one bus for factoring.
 */
#include "DCNetwork.h"

#include "BranchTwoPort.h"

#include <algorithm>
#include <cmath>

namespace {

using Entries = std::vector<std::pair<int, double>>;

// Rows are kept sorted by column, so a binary search gives the first entry whose column is not
// below j.
Entries::const_iterator Find(const Entries& row, int j)
{
    return std::lower_bound(row.begin(), row.end(), j,
                            [](const std::pair<int, double>& entry, int column) { return entry.first < column; });
}

void Add(Entries& row, int j, double value)
{
    // The offset turns Find's const_iterator into a mutable one; a parallel branch adds into the
    // existing entry, so each column appears once per row.
    const auto at = row.begin() + (Find(row, j) - row.begin());
    if (at != row.end() && at->first == j)
        at->second += value;
    else
        row.insert(at, {j, value});
}

} // namespace

DCNetwork::DCNetwork(int buses, std::vector<DCBranch> branches, std::vector<double> shuntG)
    : branches_(std::move(branches)), susceptance_(branches_.size(), 0.0), constant_(std::move(shuntG)),
      rows_(buses)
{
    constant_.resize(buses, 0.0);
    // The first branch left out is the one BranchStatus names.
    const auto leaveOut = [this](const DCStatus& why) {
        // branchStatus_ starts as Solved, so only the first branch left out is kept.
        if (branchStatus_.Solved())
            branchStatus_ = why;
    };
    for (int k = 0; k < Branches(); ++k) {
        if (!Carries(k))
            continue;
        const double b = 1.0 / ReactanceTimesRatio(k);
        if (!std::isfinite(b)) {
            leaveOut({DCStatus::Kind::UnusableBranch, k, ReactanceTimesRatio(k)});
            continue;
        }
        const DCBranch& branch = branches_[k];
        const int f = branch.From, t = branch.To;
        // Checked before any Add, so a refused branch leaves B' unchanged; At(t, f) equals At(f,
        // t), since every stamp is symmetric.
        if (!std::isfinite(At(f, f) + b) || !std::isfinite(At(t, t) + b) || !std::isfinite(At(f, t) - b)) {
            leaveOut({DCStatus::Kind::OverflowingSum, k, b});
            continue;
        }
        // Set before ShiftFlow, which reads it: with b = 10 and Shift = 0.1, shiftFlow is -1, so
        // C_f falls by 1 and C_t rises by 1.
        susceptance_[k] = b;
        Add(rows_[f], f, b);
        Add(rows_[t], t, b);
        Add(rows_[f], t, -b);
        Add(rows_[t], f, -b);
        const double shiftFlow = ShiftFlow(k);
        constant_[f] += shiftFlow;
        constant_[t] -= shiftFlow;
    }
}

bool DCNetwork::Carries(int k) const
{
    const DCBranch& branch = branches_[k];
    return branch.InService && branch.From >= 0 && branch.To >= 0 && branch.From < Buses()
           && branch.To < Buses() && branch.From != branch.To;
}

double DCNetwork::ReactanceTimesRatio(int k) const
{
    return branches_[k].Reactance * TapRatio(branches_[k].Ratio);
}

double DCNetwork::Flow(int k, const std::vector<double>& theta) const
{
    if (!Carries(k))
        return 0.0;
    const DCBranch& branch = branches_[k];
    // A branch left out of B' keeps susceptance 0 and so carries 0.
    return susceptance_[k] * (theta[branch.From] - theta[branch.To] - branch.Shift);
}

double DCNetwork::At(int i, int j) const
{
    const Entries& row = rows_[i];
    const auto at = Find(row, j);
    return at != row.end() && at->first == j ? at->second : 0.0;
}

SparseMatrix DCNetwork::Reduced(int skipped) const
{
    // The max keeps a network of no buses at size 0 instead of -1.
    SparseMatrix reduced(std::max(Buses() - 1, 0));
    for (int i = 0; i < Buses(); ++i) {
        if (i == skipped)
            continue;
        for (const auto& [j, value] : rows_[i])
            if (j != skipped && value != 0.0)
                reduced.Set(ReducedIndex(i, skipped), ReducedIndex(j, skipped), value);
    }
    return reduced;
}
