#include "ReducedRows.h"

#include "Certificate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Coefficients this close (rows scaled to a largest coefficient of 1) are the same.
const double SameCoefficient = 1e-12;
// An inequality that its equality leaves closer than this to binding
// (relative to max(1, |b|)) is dropped: it leaves no room, or too little,
// for an interior. One left wider apart stays, harmless.
const double ThinInterior = 1e-6;

// A row's entries ordered by column; empty when a column repeats.
std::vector<std::pair<int, double>> Entries(const ReducedRows& rows, size_t first)
{
    std::vector<std::pair<int, double>> entries;
    for (size_t k = first; k < rows.column.size(); ++k)
        entries.emplace_back(rows.column[k], rows.value[k]);
    std::sort(entries.begin(), entries.end());
    for (size_t k = 1; k < entries.size(); ++k)
        if (entries[k].first == entries[k - 1].first)
            return {};
    return entries;
}

std::vector<int> Columns(const std::vector<std::pair<int, double>>& entries)
{
    std::vector<int> columns;
    for (const auto& e : entries)
        columns.push_back(e.first);
    return columns;
}

// The sign s with row = s * equality, or 0 when the two differ.
double Proportion(const std::vector<std::pair<int, double>>& row, const std::vector<std::pair<int, double>>& equality)
{
    const double s = row.front().second * equality.front().second > 0.0 ? 1.0 : -1.0;
    for (size_t k = 0; k < row.size(); ++k)
        if (std::fabs(row[k].second - s * equality[k].second) > SameCoefficient)
            return 0.0;
    return s;
}

} // namespace

bool Reduce(const LinearProblem& p, const std::vector<double>& x, Reduction& r)
{
    // The equalities by their columns: an inequality over the same columns
    // with the same coefficients (up to sign) is decided by the equality.
    // Such pairs are common (a bus at the end of a single line with a fixed
    // injection: its balance is that line's flow) and leave no interior
    // point, so the inequality is dropped when it holds and the problem
    // infeasible when it cannot.
    std::map<std::vector<int>, std::pair<std::vector<std::pair<int, double>>, double>> equalities;
    r.position.assign(p.nvar, -1);
    for (int j = 0; j < p.nvar; ++j)
        if (!p.Fixed(j)) {
            r.position[j] = static_cast<int>(r.freeIndex.size());
            r.freeIndex.push_back(j);
        }
    ReducedRows& rows = r.rows;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = pass == 0 ? 0 : p.neq; i < (pass == 0 ? p.neq : p.ncon); ++i) {
            if (pass == 1 && p.b[i] >= NoLimit)
                continue;
            double rhs = p.b[i], largest = 0.0;
            const size_t first = rows.column.size();
            for (int k = p.rowStart[i]; k < p.rowStart[i + 1]; ++k) {
                const int j = p.columns[k];
                if (r.position[j] < 0) {
                    rhs -= p.values[k] * x[j];
                } else if (p.values[k] != 0.0) {
                    rows.column.push_back(r.position[j]);
                    rows.value.push_back(p.values[k]);
                    largest = std::max(largest, std::fabs(p.values[k]));
                }
            }
            if (rows.column.size() == first) {
                const double slack = CertificateTolerance * std::max(1.0, std::fabs(p.b[i]));
                if (pass == 0 ? std::fabs(rhs) > slack : rhs < -slack)
                    return false;
                continue;
            }
            const double scale = 1.0 / largest;
            for (size_t k = first; k < rows.value.size(); ++k)
                rows.value[k] *= scale;
            const std::vector<std::pair<int, double>> entries = Entries(rows, first);
            if (pass == 0 && !entries.empty()) {
                equalities.emplace(Columns(entries), std::make_pair(entries, scale * rhs));
            } else if (pass == 1 && !entries.empty()) {
                const auto equality = equalities.find(Columns(entries));
                const double sign = equality == equalities.end() ? 0.0 : Proportion(entries, equality->second.first);
                const double slack = CertificateTolerance * std::max(1.0, std::fabs(p.b[i]));
                const double thin = ThinInterior * std::max(1.0, std::fabs(p.b[i]));
                if (sign != 0.0 && sign * equality->second.second >= scale * (rhs - thin)) {
                    if (sign * equality->second.second > scale * (rhs + slack))
                        return false;
                    rows.column.resize(first);
                    rows.value.resize(first);
                    continue;
                }
            }
            rows.start.push_back(static_cast<int>(rows.column.size()));
            rows.rhs.push_back(scale * rhs);
            rows.scale.push_back(scale);
            rows.problemRow.push_back(i);
            rows.equalities += pass == 0;
        }
    return true;
}
