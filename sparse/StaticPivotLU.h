#ifndef OHMIX_SPARSE_STATICPIVOTLU_H
#define OHMIX_SPARSE_STATICPIVOTLU_H

#include "DenseBlock.h"
#include "SparseMatrix.h"

#include <amd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

// LU factorisation A = L D U of a square sparse matrix whose unknowns group
// into blocks of Block x Block entries, with its pivots taken on the block
// diagonal in a fill-reducing order and never sought elsewhere (static
// pivoting). Scalar index c * blocks + b is component c of block b: the
// layout of the Newton-Raphson Jacobian, whose angle and magnitude halves
// pair up by bus (Block 2), and of a matrix taken entry by entry (Block 1).
//
// Analyse makes the block pattern symmetric, orders it by AMD and finds the
// elimination tree and the pattern of L, which U shares transposed. Factor
// computes row k of L and column k of U together for k = 0, 1, ... (an
// up-looking factorisation) in dense block arithmetic, with no search and no
// symbolic work: several times faster than a pivoting factorisation of the
// same matrix. Without a search the method is only as stable as the diagonal
// blocks are strong. Factor therefore refuses, as threshold pivoting with a
// tolerance t would have searched there, a pivot block whose smallest
// singular value falls below t times the largest entry of A that step k
// reads (A's blocks (k, j) and (j, k), j <= k), or a factor entry grown past
// 1 / t; the caller then takes a pivoting factorisation.
template <int Block>
class StaticPivotLU {
public:
    using Dense = DenseBlock<Block>;

    // The pattern in compressed columns: rows[start[j] .. start[j + 1]) of
    // column j, no position twice. False when size is not a whole number of
    // blocks, the pattern or its factors pass int's range, or the ordering
    // fails; nothing can be factored then.
    bool Analyse(int size, const std::vector<int>& start, const std::vector<int>& rows)
    {
        return AnalyseEntries(size, rows.size(), [&](auto visit) {
            for (int column = 0; column < size; ++column)
                for (int e = start[column]; e < start[column + 1]; ++e)
                    visit(e, rows[e], column);
        });
    }

    // The pattern of a's Sets, a position set more than once included: the
    // last Set of a position holds when a is factored.
    bool Analyse(const SparseMatrix& a)
    {
        const std::vector<SparseMatrix::Entry>& entries = a.Entries();
        return AnalyseEntries(a.Size(), entries.size(), [&](auto visit) {
            for (std::size_t e = 0; e < entries.size(); ++e)
                visit(static_cast<int>(e), entries[e].Row, entries[e].Column);
        });
    }

    // Whether a's Sets are at the positions, in the order, of the matrix
    // last analysed with Analyse(a).
    bool Holds(const SparseMatrix& a) const
    {
        const std::vector<SparseMatrix::Entry>& entries = a.Entries();
        if (!analysed_ || a.Size() != Size() || entries.size() != stepValue_.size())
            return false;
        for (int k = 0; k < blocks_; ++k)
            for (int t = stepStart_[k]; t < stepStart_[k + 1]; ++t) {
                const SparseMatrix::Entry& entry = entries[stepValue_[t]];
                const unsigned slot = stepSlot_[t];
                const int place = static_cast<int>(slot / (2 * Entries));
                const bool column = slot / Entries % 2 == 0;
                const int within = static_cast<int>(slot % Entries);
                const int row = (within / Block) * blocks_ + order_[column ? place : k];
                const int col = (within % Block) * blocks_ + order_[column ? k : place];
                if (entry.Row != row || entry.Column != col)
                    return false;
            }
        return true;
    }

    bool Analysed() const { return analysed_; }
    int Size() const { return blocks_ * Block; }

    // Factors the values of the analysed pattern, in its order. False, the
    // factors then unusable, when a pivot block is singular, not finite or
    // small by the tolerance, or an entry of L or U has grown past its inverse.
    bool Factor(const std::vector<double>& values, double tolerance)
    {
        return FactorValues([&](int e) { return values[e]; }, tolerance);
    }

    // As above, with the values of a's Sets; a as Holds(a) requires.
    bool Factor(const SparseMatrix& a, double tolerance)
    {
        const std::vector<SparseMatrix::Entry>& entries = a.Entries();
        return FactorValues([&](int e) { return entries[e].Value; }, tolerance);
    }

    // Solves A x = b in place after a successful Factor; b in scalar layout.
    void Solve(double* b) const
    {
        using Vector = typename Dense::Vector;
        // Raw pointers: the stores below may alias what the vectors hold.
        Vector* const y = solution_.data();
        const int* const start = columnStart_.data();
        const int* const row = columnRow_.data();
        const Dense* const lower = lower_.data();
        const Dense* const upper = upper_.data();
        for (int k = 0; k < blocks_; ++k)
            for (int c = 0; c < Block; ++c)
                y[k][c] = b[static_cast<std::size_t>(c) * blocks_ + order_[k]];
        for (int j = 0; j < blocks_; ++j)
            for (int p = start[j]; p < start[j + 1]; ++p)
                SubtractProduct(y[row[p]], lower[p], y[j]);
        for (int j = 0; j < blocks_; ++j)
            y[j] = Product(inverse_[j], y[j]);
        for (int j = blocks_ - 1; j >= 0; --j)
            for (int p = start[j]; p < start[j + 1]; ++p)
                SubtractProduct(y[j], upper[p], y[row[p]]);
        for (int k = 0; k < blocks_; ++k)
            for (int c = 0; c < Block; ++c)
                b[static_cast<std::size_t>(c) * blocks_ + order_[k]] = y[k][c];
    }

private:
    static constexpr int Entries = Block * Block;

    // eachEntry(visit) calls visit(index, row, column) for each of the
    // pattern's entries; index is where its value is found when factored.
    // False when the blocks' entries, the couplings (two per entry) or the
    // factors would pass int's range.
    template <class EachEntry>
    bool AnalyseEntries(int size, std::size_t entries, EachEntry eachEntry)
    {
        analysed_ = false;
        if (size < 0 || size % Block != 0
            || static_cast<long long>(size / Block) * 2 * Block * Block > INT_MAX
            || entries > static_cast<std::size_t>(INT_MAX / 2))
            return false;
        blocks_ = size / Block;
        Couplings earlier;
        if (!Order(eachEntry, earlier))
            return false;
        StepEntries(eachEntry);
        if (!EliminationPattern(earlier))
            return false;
        analysed_ = true;
        return true;
    }

    // Rows k and k + 1 go together: the columns of L and U that both read
    // are streamed once for the two, and each pending block still takes
    // the same products in the same order as if the rows went one by one.
    template <class ValueOf>
    bool FactorValues(ValueOf valueOf, double tolerance)
    {
        if (!analysed_)
            return false;
        const double maxGrowth = 1.0 / tolerance;
        std::fill(pending_.begin(), pending_.end(), Pair{}); // a refused factorisation leaves some
        // Raw pointers: the paired stores of SubtractProduct may alias what
        // the vectors hold, and would have them read again at every product.
        // Row k + s's pending block of place i is pending[2 * i + s].
        Pair* const pending = pending_.data();
        Dense* const lower = lower_.data();
        Dense* const upper = upper_.data();
        const int* const start = columnStart_.data();
        const int* const row = columnRow_.data();
        const int* const column = rowColumn_.data();
        const int* const place = rowPlace_.data();

        // A's blocks of step k into the pending blocks of row k + s: (k, k)
        // into place k's Column(), (j, k) into place j's Column() and (k, j)
        // into its Row(); their largest magnitude.
        const auto scatter = [&](int k, int s) {
            double scale = 0.0;
            for (int e = stepStart_[k]; e < stepStart_[k + 1]; ++e) {
                const double value = valueOf(stepValue_[e]);
                const unsigned slot = stepSlot_[e];
                pending[2 * (slot / (2 * Entries)) + s].Part[slot / Entries % 2].Entry[slot % Entries] = value;
                scale = std::max(scale, std::fabs(value));
            }
            return scale;
        };
        // A pending block taken, its place cleared.
        const auto take = [&](int at) {
            const Pair taken = pending[at];
            pending[at] = Pair{};
            return taken;
        };
        // Column j's factors at places [from, to) applied to the pending
        // blocks of row k + s, whose own of place j is pj (Column(): (D U)(j, k);
        // Row(): (L D)(k, j)).
        const auto update = [&](int s, const Pair& pj, int from, int to) {
            for (int p = from; p < to; ++p) {
                Pair& pi = pending[2 * row[p] + s];
                SubtractProduct(pi.Column(), lower[p], pj.Column());
                SubtractProduct(pi.Row(), pj.Row(), upper[p]);
            }
        };
        // The row's factors at place at of column j, from pj, and their
        // share of its pivot.
        const auto finish = [&](int j, int at, const Pair& pj, Dense& pivot) {
            lower[at] = Product(pj.Row(), inverse_[j]);
            upper[at] = Product(inverse_[j], pj.Column());
            if (!upper[at].Within(maxGrowth) || !lower[at].Within(maxGrowth))
                return false;
            SubtractProduct(pivot, lower[at], pj.Column());
            return true;
        };
        const auto close = [&](int k, const Dense& pivot, double scale) {
            return SmallestSingularValueBound(pivot) >= tolerance * scale && Invert(pivot, inverse_[k]);
        };

        for (int k = 0; k < blocks_; k += 2) {
            const int b = k + 1; // with row k, or none
            const bool paired = b < blocks_;
            const double scaleA = scatter(k, 0), scaleB = paired ? scatter(b, 1) : 0.0;
            Dense pivotA = take(2 * k).Column(), pivotB = paired ? take(2 * b + 1).Column() : Dense{};
            int rA = rowStart_[k], rB = paired ? rowStart_[b] : 0;
            const int endA = rowStart_[k + 1];
            int endB = paired ? rowStart_[b + 1] : 0;
            // Row b's column k, its last, waits for row k's pivot.
            const bool onK = endB > rB && column[endB - 1] == k;
            if (onK)
                --endB;
            while (rA < endA || rB < endB) {
                const int jA = rA < endA ? column[rA] : blocks_;
                const int jB = rB < endB ? column[rB] : blocks_;
                if (jA == jB) {
                    // Column j's places below row k serve both rows; the next,
                    // row k's own, serves row b once it is factored.
                    const int j = jA, atA = place[rA++], atB = place[rB++];
                    const Pair pa = take(2 * j), pb = take(2 * j + 1);
                    for (int p = start[j]; p < atA; ++p) {
                        Pair* const pi = pending + 2 * row[p];
                        SubtractProduct(pi[0].Column(), lower[p], pa.Column());
                        SubtractProduct(pi[0].Row(), pa.Row(), upper[p]);
                        SubtractProduct(pi[1].Column(), lower[p], pb.Column());
                        SubtractProduct(pi[1].Row(), pb.Row(), upper[p]);
                    }
                    if (!finish(j, atA, pa, pivotA))
                        return false;
                    update(1, pb, atA, atB);
                    if (!finish(j, atB, pb, pivotB))
                        return false;
                } else if (jA < jB) {
                    const int at = place[rA++];
                    const Pair pa = take(2 * jA);
                    update(0, pa, start[jA], at);
                    if (!finish(jA, at, pa, pivotA))
                        return false;
                } else {
                    const int at = place[rB++];
                    const Pair pb = take(2 * jB + 1);
                    update(1, pb, start[jB], at);
                    if (!finish(jB, at, pb, pivotB))
                        return false;
                }
            }
            if (!close(k, pivotA, scaleA))
                return false;
            if (!paired)
                break;
            // Row b's place in column k is its first: no product precedes it.
            if (onK && !finish(k, place[endB], take(2 * k + 1), pivotB))
                return false;
            if (!close(b, pivotB, scaleB))
                return false;
        }
        return true;
    }

    // Component and block of a scalar index below Size(), by comparisons: a
    // division by the run-time block count costs more than the rest of a
    // pattern's pass.
    struct Place {
        int Component, BlockNumber;
    };
    Place PlaceOf(int index) const
    {
        int component = 0;
        for (; index >= blocks_; index -= blocks_)
            ++component;
        return {component, index};
    }

    // For each position k, the positions i < k coupled with it:
    // index[start[k] .. start[k + 1]).
    struct Couplings {
        std::vector<int> start, index;
    };

    // order_ (position -> block) by AMD on the symmetric block pattern
    // without its diagonal; position_ its inverse; the couplings in positions.
    template <class EachEntry>
    bool Order(EachEntry eachEntry, Couplings& earlier)
    {
        const int m = blocks_;
        std::vector<int> degree(m + 1, 0);
        const auto eachCoupling = [&](auto visit) {
            eachEntry([&](int, int row, int column) {
                const int a = PlaceOf(row).BlockNumber;
                const int b = PlaceOf(column).BlockNumber;
                if (a != b) {
                    visit(a, b);
                    visit(b, a);
                }
            });
        };
        eachCoupling([&](int, int b) { ++degree[b + 1]; });
        for (int b = 0; b < m; ++b)
            degree[b + 1] += degree[b];
        std::vector<int> adjacency(degree[m]);
        std::vector<int> next(degree.begin(), degree.end() - 1);
        eachCoupling([&](int a, int b) { adjacency[next[b]++] = a; });

        // One entry per neighbour: AMD takes the columns in any order.
        std::vector<int> graphStart(m + 1, 0), graph;
        graph.reserve(adjacency.size() + 1);
        std::vector<int> seen(m, -1);
        for (int b = 0; b < m; ++b) {
            for (int e = degree[b]; e < degree[b + 1]; ++e)
                if (seen[adjacency[e]] != b) {
                    seen[adjacency[e]] = b;
                    graph.push_back(adjacency[e]);
                }
            graphStart[b + 1] = static_cast<int>(graph.size());
        }
        order_.assign(m, 0);
        position_.assign(m, 0);
        earlier.start.assign(m + 1, 0);
        if (m == 0)
            return true;
        double control[AMD_CONTROL];
        double info[AMD_INFO];
        amd_defaults(control);
        graph.push_back(0); // AMD refuses a null array, as an empty vector may give
        if (amd_order(m, graphStart.data(), graph.data(), order_.data(), control, info) < AMD_OK)
            return false;
        for (int k = 0; k < m; ++k)
            position_[order_[k]] = k;
        for (int b = 0; b < m; ++b)
            for (int e = graphStart[b]; e < graphStart[b + 1]; ++e)
                if (position_[graph[e]] < position_[b])
                    ++earlier.start[position_[b] + 1];
        for (int k = 0; k < m; ++k)
            earlier.start[k + 1] += earlier.start[k];
        earlier.index.assign(earlier.start[m], 0);
        std::vector<int> fill(earlier.start.begin(), earlier.start.end() - 1);
        for (int b = 0; b < m; ++b)
            for (int e = graphStart[b]; e < graphStart[b + 1]; ++e)
                if (position_[graph[e]] < position_[b])
                    earlier.index[fill[position_[b]]++] = position_[graph[e]];
        return true;
    }

    // The scalar entries by the step that reads them, the later of their
    // block row's and column's positions, and where each goes in pending_:
    // slot (place * 2 + part) * Entries + row * Block + column, part 0 for
    // the Column, 1 for the Row.
    template <class EachEntry>
    void StepEntries(EachEntry eachEntry)
    {
        const int m = blocks_;
        std::size_t count = 0;
        const auto eachStep = [&](auto visit) {
            eachEntry([&](int e, int row, int column) {
                const Place r = PlaceOf(row);
                const Place c = PlaceOf(column);
                const int i = position_[r.BlockNumber];
                const int k = position_[c.BlockNumber];
                const int within = r.Component * Block + c.Component;
                const unsigned slot = i <= k ? (i * 2) * Entries + within : (k * 2 + 1) * Entries + within;
                visit(e, std::max(i, k), slot);
            });
        };
        stepStart_.assign(m + 1, 0);
        eachStep([&](int, int step, unsigned) {
            ++stepStart_[step + 1];
            ++count;
        });
        for (int k = 0; k < m; ++k)
            stepStart_[k + 1] += stepStart_[k];
        stepValue_.assign(count, 0);
        stepSlot_.assign(count, 0);
        std::vector<int> next(stepStart_.begin(), stepStart_.end() - 1);
        eachStep([&](int e, int step, unsigned slot) {
            stepValue_[next[step]] = e;
            stepSlot_[next[step]++] = slot;
        });
    }

    // The elimination tree and, for each row k, the columns j < k of its
    // entries in L, ascending (an order in which each is final when used),
    // and their places in the columns of L, filled by ascending row.
    bool EliminationPattern(const Couplings& earlier)
    {
        const int m = blocks_;
        std::vector<int> parent(m, -1), mark(m, -1), rowCount(m, 0), columnCount(m, 0);
        const auto walk = [&](int k, auto visit) {
            mark[k] = k;
            for (int q = earlier.start[k]; q < earlier.start[k + 1]; ++q)
                for (int j = earlier.index[q]; mark[j] != k; j = parent[j]) {
                    if (parent[j] == -1)
                        parent[j] = k;
                    mark[j] = k;
                    visit(j);
                }
        };
        for (int k = 0; k < m; ++k)
            walk(k, [&](int j) {
                ++rowCount[k];
                ++columnCount[j];
            });
        long long total = 0;
        for (int k = 0; k < m; ++k)
            total += rowCount[k];
        if (total > INT_MAX)
            return false;
        rowStart_.assign(m + 1, 0);
        columnStart_.assign(m + 1, 0);
        for (int k = 0; k < m; ++k) {
            rowStart_[k + 1] = rowStart_[k] + rowCount[k];
            columnStart_[k + 1] = columnStart_[k] + columnCount[k];
        }
        const std::size_t entries = rowStart_[m];
        rowColumn_.assign(entries, 0);
        rowPlace_.assign(entries, 0);
        columnRow_.assign(entries, 0);
        std::fill(mark.begin(), mark.end(), -1);
        std::vector<int> filled(columnStart_.begin(), columnStart_.end() - 1);
        for (int k = 0; k < m; ++k) {
            int r = rowStart_[k];
            walk(k, [&](int j) { rowColumn_[r++] = j; });
            std::sort(rowColumn_.begin() + rowStart_[k], rowColumn_.begin() + rowStart_[k + 1]);
            for (r = rowStart_[k]; r < rowStart_[k + 1]; ++r) {
                const int j = rowColumn_[r];
                rowPlace_[r] = filled[j];
                columnRow_[filled[j]++] = k;
            }
        }
        lower_.assign(entries, Dense{});
        upper_.assign(entries, Dense{});
        inverse_.assign(m, Dense{});
        pending_.assign(2 * static_cast<std::size_t>(m), Pair{});
        solution_.assign(m, typename Dense::Vector{});
        return true;
    }

    // A column's and a row's pending blocks of one step, side by side:
    // each is updated with both.
    struct Pair {
        std::array<Dense, 2> Part;
        Dense& Column() { return Part[0]; } // D U's entry
        Dense& Row() { return Part[1]; }    // L D's entry
        const Dense& Column() const { return Part[0]; }
        const Dense& Row() const { return Part[1]; }
    };

    bool analysed_ = false;
    int blocks_ = 0;
    std::vector<int> order_, position_;
    // The scalar entries step k reads: the values' indices
    // stepValue_[stepStart_[k] .. stepStart_[k + 1]) and their slots (StepEntries).
    std::vector<int> stepStart_, stepValue_;
    std::vector<unsigned> stepSlot_;
    // L by columns: L(columnRow_[p], j) = lower_[p] for p in
    // columnStart_[j] .. columnStart_[j + 1], and U(j, columnRow_[p]) =
    // upper_[p], apart so that each half of a solve streams only its own.
    // Row k's entries: the columns rowColumn_[rowStart_[k] .. rowStart_[k + 1])
    // at the places rowPlace_.
    std::vector<int> columnStart_, columnRow_, rowStart_, rowColumn_, rowPlace_;
    std::vector<Dense> lower_, upper_;
    std::vector<Dense> inverse_; // D's blocks inverted
    std::vector<Pair> pending_; // of two rows at a time, by place (FactorValues)
    mutable std::vector<typename Dense::Vector> solution_;
};

#endif
