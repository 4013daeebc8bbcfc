/*
 * Finds the pendant columns in the constructor, lists each one's inequality rows, and numbers the
 * remaining unknowns for the smaller factored system. Weigh must run at each new point's weights
 * before Complement, Eliminate and BackSubstitute use its m_kk, m_kj and complements. Eliminate
 * goes before the factored solve, and BackSubstitute after it, reading the partners' solved
 * entries.
 */
#include "PendantColumns.h"

#include <algorithm>

PendantColumns::PendantColumns(const ReducedRows& rows, int nf, bool find) : reduced_(rows)
{
    const int neq = rows.equalities, nin = rows.Count() - rows.equalities;
    // partner[k]: the one other column of k's rows so far, -1 before the
    // first, -2 once k cannot be a pendant.
    std::vector<int> partner(nf, find ? -1 : -2);
    for (int r = 0; find && r < rows.Count(); ++r) {
        const int first = rows.start[r], size = rows.start[r + 1] - first;
        // Only a two-column inequality proposes a partner; an equality or any longer row gives -2
        // to every column it holds, so such columns can never be pendants.
        const bool pair = r >= neq && size == 2 && rows.column[first] != rows.column[first + 1];
        for (int e = first; e < first + size; ++e) {
            int& p = partner[rows.column[e]];
            const int other = pair ? rows.column[e == first ? first + 1 : first] : -2;
            // Worked: k in rows {k,j} and {k,j} goes -1, j, j and stays a candidate; a later row
            // {k,m} turns it -2.
            p = p == -1 || p == other ? other : -2;
        }
    }
    pendant_.assign(nf, false);
    for (int k = 0; k < nf; ++k)
        pendant_[k] = partner[k] >= 0 && !pendant_[partner[k]];
    std::vector<int> index(nf, -1);
    for (int k = 0; k < nf; ++k)
        if (pendant_[k]) {
            index[k] = static_cast<int>(column_.size());
            column_.push_back(k);
            partner_.push_back(partner[k]);
        }
    owned_.assign(nin, false);
    std::vector<std::vector<int>> owning(column_.size());
    for (int r = 0; r < nin; ++r) {
        const int first = rows.start[neq + r];
        for (int e = first; e < rows.start[neq + r + 1]; ++e)
            if (index[rows.column[e]] >= 0) {
                owning[index[rows.column[e]]].push_back(r);
                owned_[r] = true;
            }
    }
    rowStart_.push_back(0);
    for (const std::vector<int>& owned : owning) {
        rows_.insert(rows_.end(), owned.begin(), owned.end());
        rowStart_.push_back(static_cast<int>(rows_.size()));
    }
    diagonal_.resize(column_.size());
    coupling_.resize(column_.size());
    complement_.resize(nf);
    size_ = nf + neq - static_cast<int>(column_.size());
    if (column_.empty())
        return;
    // Without pendants factored_ stays empty and Factored is the identity; otherwise the other
    // unknowns are renumbered in order, multipliers last.
    factored_.assign(nf + neq, -1);
    for (int i = 0, next = 0; i < nf + neq; ++i)
        if (i >= nf || !pendant_[i])
            factored_[i] = next++;
}

void PendantColumns::Weigh(const std::vector<double>& z, const std::vector<double>& s,
                           const std::vector<double>& diagonal)
{
    const int neq = reduced_.equalities;
    std::fill(complement_.begin(), complement_.end(), 0.0);
    // u_i and q_i of row i of pendant p (PendantColumns.h).
    const auto weighed = [&](std::size_t p, int i, double& u, double& q) {
        const int r = rows_[i], first = reduced_.start[neq + r];
        // A row's two entries may be stored either way round, so the pendant's coefficient is
        // found by its column.
        const bool pendantFirst = reduced_.column[first] == column_[p];
        const double ak = reduced_.value[pendantFirst ? first : first + 1];
        const double aj = reduced_.value[pendantFirst ? first + 1 : first];
        u = z[r] / s[r] * ak * ak;
        q = aj / ak;
    };
    for (std::size_t p = 0; p < column_.size(); ++p) {
        const double b = diagonal[column_[p]];
        double total = b, coupling = 0.0, spread = 0.0, own = 0.0;
        for (int i = rowStart_[p]; i < rowStart_[p + 1]; ++i) {
            double ui, qi;
            weighed(p, i, ui, qi);
            total += ui;
            coupling += ui * qi;
            own += ui * qi * qi;
            for (int l = i + 1; l < rowStart_[p + 1]; ++l) {
                double ul, ql;
                weighed(p, l, ul, ql);
                spread += ui * ul * (qi - ql) * (qi - ql);
            }
        }
        diagonal_[p] = total;
        coupling_[p] = coupling;
        // Several pendants can share a partner, hence += after the reset above. Worked: u = (1,
        // 1), q = (1, 3), b = 0 give total 2, coupling 4, spread 4, so 4 / 2 = 2, as 10 - 16 / 2
        // also gives.
        complement_[partner_[p]] += (spread + b * own) / total;
    }
}

void PendantColumns::Eliminate(std::vector<double>& rhs) const
{
    // Since no partner is a pendant, no pendant's entry changes here, so one pass in any order
    // suffices.
    for (std::size_t p = 0; p < column_.size(); ++p)
        rhs[partner_[p]] -= coupling_[p] / diagonal_[p] * rhs[column_[p]];
}

void PendantColumns::BackSubstitute(const std::vector<double>& rhs, std::vector<double>& dx) const
{
    for (std::size_t p = 0; p < column_.size(); ++p)
        dx[column_[p]] = (rhs[column_[p]] - coupling_[p] * dx[partner_[p]]) / diagonal_[p];
}

void PendantColumns::ToFactored(const std::vector<double>& v, std::vector<double>& factored) const
{
    factored.resize(size_);
    // Pendant entries, with Factored -1, are skipped; the others keep their order in the shorter
    // vector.
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (Factored(i) >= 0)
            factored[Factored(i)] = v[i];
}

void PendantColumns::FromFactored(const std::vector<double>& factored, std::vector<double>& v) const
{
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (Factored(i) >= 0)
            v[i] = factored[Factored(i)];
}
