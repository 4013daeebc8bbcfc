/*
 * Builds the DC susceptance matrix as rows of (column, value) pairs kept sorted by column, so
 * lookups binary-search a row. Reduced then gives a copy without one bus, renumbered, for the
 * solvers.
 */
#include "DCSusceptance.h"

#include <algorithm>
#include <cmath>

bool CarriesDCFlow(const Branch& branch)
{
    return branch.Status != 0 && branch.FromIndex >= 0 && branch.ToIndex >= 0 &&
           branch.FromIndex != branch.ToIndex;
}

DCSusceptance::DCSusceptance(int buses, const std::vector<Branch>& branches) : rows_(buses)
{
    auto add = [this](int i, int j, double value) {
        std::vector<std::pair<int, double>>& row = rows_[i];
        // Pairing j with -HUGE_VAL finds the first entry of column j whatever its value, so
        // parallel branches add into one entry and the row stays sorted.
        auto at = std::lower_bound(row.begin(), row.end(), std::make_pair(j, -HUGE_VAL));
        if (at != row.end() && at->first == j)
            at->second += value;
        else
            row.insert(at, {j, value});
    };
    for (const Branch& branch : branches) {
        // Branches whose bus indices lie beyond the matrix are skipped.
        if (!CarriesDCFlow(branch) || branch.FromIndex >= buses || branch.ToIndex >= buses)
            continue;
        const double y = 1.0 / branch.X();
        const int f = branch.FromIndex, t = branch.ToIndex;
        add(f, f, y);
        add(t, t, y);
        add(f, t, -y);
        add(t, f, -y);
    }
}

double DCSusceptance::At(int i, int j) const
{
    const std::vector<std::pair<int, double>>& row = rows_[i];
    auto at = std::lower_bound(row.begin(), row.end(), std::make_pair(j, -HUGE_VAL));
    return at != row.end() && at->first == j ? at->second : 0.0;
}

SparseMatrix DCSusceptance::Reduced(int skipped) const
{
    // The max keeps a matrix without buses at size 0 rather than -1.
    SparseMatrix reduced(std::max(Size() - 1, 0));
    for (int i = 0; i < Size(); ++i) {
        if (i == skipped)
            continue;
        for (const auto& [j, value] : rows_[i])
            if (j != skipped && value != 0.0)
                reduced.Set(i < skipped ? i : i - 1, j < skipped ? j : j - 1, value);
    }
    return reduced;
}
