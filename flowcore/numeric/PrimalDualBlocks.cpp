#include "PrimalDualBlocks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The augmenting paths look at most so many candidates per entry of the pattern.
const long long SearchBudget = 8;

// Each dual unknown's primal neighbours, the largest coefficient first.
std::vector<std::vector<int>> Candidates(int size, int primal, const std::vector<int>& start,
                                         const std::vector<int>& rows, const std::vector<double>& values)
{
    std::vector<std::vector<int>> candidates(size - primal);
    std::vector<std::pair<double, int>> column;
    for (int d = 0; d < size - primal; ++d) {
        column.clear();
        for (int e = start[primal + d]; e < start[primal + d + 1]; ++e)
            if (rows[e] < primal && values[e] != 0.0)
                column.emplace_back(-std::fabs(values[e]), rows[e]);
        std::sort(column.begin(), column.end());
        for (const auto& c : column)
            candidates[d].push_back(c.second);
    }
    return candidates;
}

// Finds dual d a partner along an augmenting path (depth first, without
// recursion); false when there is none or the search has looked at `budget`
// candidates in all.
bool Augment(int d, const std::vector<std::vector<int>>& candidates, std::vector<int>& partner,
             std::vector<int>& match, std::vector<int>& visited, long long& budget)
{
    struct Frame {
        int dual, next, tried;
    };
    std::vector<Frame> path{{d, 0, -1}};
    while (!path.empty()) {
        Frame& f = path.back();
        if (f.next == static_cast<int>(candidates[f.dual].size())) {
            path.pop_back();
            continue;
        }
        if (--budget < 0)
            return false;
        const int k = candidates[f.dual][f.next++];
        if (visited[k] == d)
            continue;
        visited[k] = d;
        f.tried = k;
        if (partner[k] >= 0) {
            path.push_back({partner[k], 0, -1});
            continue;
        }
        // Each dual on the path takes the primal it tried; the next one on
        // the path held that primal before.
        for (const Frame& step : path) {
            partner[step.tried] = step.dual;
            match[step.dual] = step.tried;
        }
        return true;
    }
    return false;
}

} // namespace

bool PrimalDualBlocks::Pair(int size, int primal, const std::vector<int>& start, const std::vector<int>& rows,
                            const std::vector<double>& values)
{
    const int duals = size - primal;
    const std::vector<std::vector<int>> candidates = Candidates(size, primal, start, rows, values);
    std::vector<int> partner(primal, -1), match(duals, -1), visited(primal, -1);
    for (int d = 0; d < duals; ++d)
        if (!candidates[d].empty() && partner[candidates[d].front()] < 0) {
            partner[candidates[d].front()] = d;
            match[d] = candidates[d].front();
        }
    // Paths are short where most duals take their first choice; a pattern
    // that needs long ones is left to the pivoting factorisation.
    long long budget = SearchBudget * (static_cast<long long>(rows.size()) + size);
    for (int d = 0; d < duals; ++d)
        if (match[d] < 0 && !Augment(d, candidates, partner, match, visited, budget))
            return false;

    // Block k: primal k and its partner, or the padding.
    blocks_ = primal;
    place_.resize(size);
    for (int k = 0; k < primal; ++k)
        place_[k] = k;
    for (int d = 0; d < duals; ++d)
        place_[primal + d] = blocks_ + match[d];
    struct Entry {
        int column, row, source; // source -1: the padding
    };
    std::vector<Entry> entries;
    entries.reserve(rows.size() + primal - duals);
    for (int j = 0; j < size; ++j)
        for (int e = start[j]; e < start[j + 1]; ++e)
            entries.push_back({place_[j], place_[rows[e]], e});
    for (int k = 0; k < primal; ++k)
        if (partner[k] < 0)
            entries.push_back({blocks_ + k, blocks_ + k, -1});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.column != b.column ? a.column < b.column : a.row < b.row; });
    start_.assign(Size() + 1, 0);
    rows_.resize(entries.size());
    slot_.assign(rows.size(), 0);
    padding_.clear();
    for (size_t p = 0; p < entries.size(); ++p) {
        ++start_[entries[p].column + 1];
        rows_[p] = entries[p].row;
        if (entries[p].source < 0)
            padding_.push_back(static_cast<int>(p));
        else
            slot_[entries[p].source] = static_cast<int>(p);
    }
    for (int j = 0; j < Size(); ++j)
        start_[j + 1] += start_[j];
    return true;
}

// Every blocked entry is an original one or the padding's.
void PrimalDualBlocks::Values(const std::vector<double>& values, std::vector<double>& blocked) const
{
    blocked.resize(rows_.size());
    for (size_t e = 0; e < slot_.size(); ++e)
        blocked[slot_[e]] = values[e];
    for (int p : padding_)
        blocked[p] = 1.0;
}

// Every blocked unknown is an original one or the padding's.
void PrimalDualBlocks::ToBlocks(const std::vector<double>& x, const std::vector<double>& scale,
                                std::vector<double>& blocked) const
{
    blocked.resize(Size());
    for (int p : padding_)
        blocked[rows_[p]] = 0.0;
    for (size_t i = 0; i < place_.size(); ++i)
        blocked[place_[i]] = x[i] * scale[i];
}

void PrimalDualBlocks::FromBlocks(const std::vector<double>& blocked, const std::vector<double>& scale,
                                  std::vector<double>& x) const
{
    for (size_t i = 0; i < place_.size(); ++i)
        x[i] = blocked[place_[i]] * scale[i];
}
