#ifndef OHMIX_SPARSE_STATICPIVOTLU_H
#define OHMIX_SPARSE_STATICPIVOTLU_H

#include "DenseBlock.h"

#include <amd.h>

#include <algorithm>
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
// singular value falls below t times the largest entry of its block row and
// column in A, or a factor entry grown past 1 / t; the caller then takes a
// pivoting factorisation.
template <int Block>
class StaticPivotLU {
public:
    using Dense = DenseBlock<Block>;

    // The pattern in compressed columns: rows[start[j] .. start[j + 1]) of
    // column j, no position twice. False when size is not a whole number of
    // blocks or the ordering fails; nothing can be factored then.
    bool Analyse(int size, const std::vector<int>& start, const std::vector<int>& rows)
    {
        analysed_ = false;
        if (size < 0 || size % Block != 0)
            return false;
        blocks_ = size / Block;
        if (!Order(start, rows))
            return false;
        if (!PermutedPattern(start, rows))
            return false;
        EliminationPattern();
        analysed_ = true;
        return true;
    }

    bool Analysed() const { return analysed_; }
    int Size() const { return blocks_ * Block; }

    // Factors the values of the analysed pattern, in its order. False, the
    // factors then unusable, when a pivot block is singular, not finite or
    // small by the tolerance, or an entry of L or U has grown past its inverse.
    bool Factor(const std::vector<double>& values, double tolerance)
    {
        const double maxGrowth = 1.0 / tolerance;
        if (!analysed_)
            return false;
        LoadValues(values);
        const int couplings = static_cast<int>(upIndex_.size());
        for (int k = 0; k < blocks_; ++k) {
            for (int q = upStart_[k]; q < upStart_[k + 1]; ++q)
                pending_[upIndex_[q]] = {matrix_[blocks_ + q], matrix_[blocks_ + couplings + q]};
            Dense pivot = matrix_[k];
            for (int r = rowStart_[k]; r < rowStart_[k + 1]; ++r) {
                const int j = rowColumn_[r];
                const int at = rowPlace_[r];
                const Pair pj = pending_[j]; // Column: (D U)(j, k); Row: (L D)(k, j)
                pending_[j] = Pair{};
                for (int p = columnStart_[j]; p < at; ++p) {
                    Pair& pi = pending_[columnRow_[p]];
                    SubtractProduct(pi.Column, factors_[p].Row, pj.Column);
                    SubtractProduct(pi.Row, pj.Row, factors_[p].Column);
                }
                Pair& f = factors_[at];
                f.Row = Product(pj.Row, inverse_[j]);
                f.Column = Product(inverse_[j], pj.Column);
                if (!f.Column.Within(maxGrowth) || !f.Row.Within(maxGrowth))
                    return false;
                SubtractProduct(pivot, f.Row, pj.Column);
            }
            if (!(SmallestSingularValueBound(pivot) >= tolerance * scale_[k]) || !Invert(pivot, inverse_[k]))
                return false;
        }
        return true;
    }

    // Solves A x = b in place after a successful Factor; b in scalar layout.
    void Solve(double* b) const
    {
        using Vector = typename Dense::Vector;
        std::vector<Vector>& y = solution_;
        for (int k = 0; k < blocks_; ++k)
            for (int c = 0; c < Block; ++c)
                y[k][c] = b[static_cast<std::size_t>(c) * blocks_ + order_[k]];
        for (int j = 0; j < blocks_; ++j)
            for (int p = columnStart_[j]; p < columnStart_[j + 1]; ++p)
                SubtractProduct(y[columnRow_[p]], factors_[p].Row, y[j]);
        for (int j = 0; j < blocks_; ++j)
            y[j] = Product(inverse_[j], y[j]);
        for (int j = blocks_ - 1; j >= 0; --j)
            for (int p = columnStart_[j]; p < columnStart_[j + 1]; ++p)
                SubtractProduct(y[j], factors_[p].Column, y[columnRow_[p]]);
        for (int k = 0; k < blocks_; ++k)
            for (int c = 0; c < Block; ++c)
                b[static_cast<std::size_t>(c) * blocks_ + order_[k]] = y[k][c];
    }

private:
    // order_ (position -> block) by AMD on the symmetric block pattern
    // without its diagonal; position_ its inverse.
    bool Order(const std::vector<int>& start, const std::vector<int>& rows)
    {
        const int m = blocks_;
        std::vector<int> degree(m + 1, 0);
        const auto eachCoupling = [&](auto visit) {
            for (int column = 0; column < m * Block; ++column)
                for (int e = start[column]; e < start[column + 1]; ++e) {
                    const int a = rows[e] % m;
                    const int b = column % m;
                    if (a != b) {
                        visit(a, b);
                        visit(b, a);
                    }
                }
        };
        eachCoupling([&](int, int b) { ++degree[b + 1]; });
        for (int b = 0; b < m; ++b)
            degree[b + 1] += degree[b];
        std::vector<int> adjacency(degree[m]);
        std::vector<int> next(degree.begin(), degree.end() - 1);
        eachCoupling([&](int a, int b) { adjacency[next[b]++] = a; });

        // One entry per neighbour: AMD takes the columns in any order.
        std::vector<int> graphStart(m + 1, 0), graph;
        graph.reserve(adjacency.size());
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
        upStart_.assign(m + 1, 0);
        for (int b = 0; b < m; ++b)
            for (int e = graphStart[b]; e < graphStart[b + 1]; ++e)
                if (position_[graph[e]] < position_[b])
                    ++upStart_[position_[b] + 1];
        for (int k = 0; k < m; ++k)
            upStart_[k + 1] += upStart_[k];
        upIndex_.assign(upStart_[m], 0);
        std::vector<int> fill(upStart_.begin(), upStart_.end() - 1);
        for (int b = 0; b < m; ++b)
            for (int e = graphStart[b]; e < graphStart[b + 1]; ++e)
                if (position_[graph[e]] < position_[b])
                    upIndex_[fill[position_[b]]++] = position_[graph[e]];
        for (int k = 0; k < m; ++k)
            std::sort(upIndex_.begin() + upStart_[k], upIndex_.begin() + upStart_[k + 1]);
        return true;
    }

    // Where each scalar entry of the pattern lands: in the diagonal block of
    // its position, or in the upper or lower block of the coupling of the
    // two. False when the blocks' entries would pass int's range.
    bool PermutedPattern(const std::vector<int>& start, const std::vector<int>& rows)
    {
        const int m = blocks_;
        const int couplings = static_cast<int>(upIndex_.size());
        if ((static_cast<long long>(m) + 2LL * couplings) * Block * Block > INT_MAX)
            return false;
        slot_.assign(rows.size(), 0);
        for (int column = 0; column < m * Block; ++column)
            for (int e = start[column]; e < start[column + 1]; ++e) {
                const int i = position_[rows[e] % m];
                const int k = position_[column % m];
                int place = i; // the diagonal block
                if (i != k) {
                    const int high = std::max(i, k);
                    const int* first = upIndex_.data() + upStart_[high];
                    const int* last = upIndex_.data() + upStart_[high + 1];
                    const int coupling
                        = static_cast<int>(std::lower_bound(first, last, std::min(i, k)) - upIndex_.data());
                    place = m + (i < k ? 0 : couplings) + coupling;
                }
                slot_[e] = place * Block * Block + (rows[e] / m) * Block + column / m;
            }
        matrix_.assign(m + 2 * couplings, Dense{});
        scale_.assign(m, 0.0);
        return true;
    }

    // The elimination tree and, for each row k, the columns j < k of its
    // entries in L, ascending (an order in which each is final when used),
    // and their places in the columns of L, filled by ascending row.
    void EliminationPattern()
    {
        const int m = blocks_;
        std::vector<int> parent(m, -1), mark(m, -1), rowCount(m, 0), columnCount(m, 0);
        const auto walk = [&](int k, auto visit) {
            mark[k] = k;
            for (int q = upStart_[k]; q < upStart_[k + 1]; ++q)
                for (int j = upIndex_[q]; mark[j] != k; j = parent[j]) {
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
        factors_.assign(entries, Pair{});
        inverse_.assign(m, Dense{});
        pending_.assign(m, Pair{});
        solution_.assign(m, typename Dense::Vector{});
    }

    // A's blocks, and the largest entry of each block row and column.
    void LoadValues(const std::vector<double>& values)
    {
        std::fill(matrix_.begin(), matrix_.end(), Dense{});
        double* entries = matrix_.empty() ? nullptr : matrix_.front().Entry.data();
        for (std::size_t e = 0; e < slot_.size(); ++e)
            entries[slot_[e]] = values[e];
        const int couplings = static_cast<int>(upIndex_.size());
        for (int k = 0; k < blocks_; ++k)
            scale_[k] = matrix_[k].MaxAbs();
        for (int k = 0; k < blocks_; ++k)
            for (int q = upStart_[k]; q < upStart_[k + 1]; ++q) {
                const double coupling
                    = std::max(matrix_[blocks_ + q].MaxAbs(), matrix_[blocks_ + couplings + q].MaxAbs());
                scale_[k] = std::max(scale_[k], coupling);
                scale_[upIndex_[q]] = std::max(scale_[upIndex_[q]], coupling);
            }
    }

    // A column's and a row's blocks of one step or one place, side by side:
    // each place is read for both.
    struct Pair {
        Dense Column; // U's entry (D U's while pending)
        Dense Row;    // L's entry (L D's while pending)
    };

    bool analysed_ = false;
    int blocks_ = 0;
    std::vector<int> order_, position_;
    // The couplings: for position k, the positions i < k coupled with it,
    // upIndex_[upStart_[k] .. upStart_[k + 1]) ascending.
    std::vector<int> upStart_, upIndex_;
    // A's blocks: the diagonal ones by position, then the upper ones (i, k)
    // and the lower ones (k, i) by coupling; slot_ is where each scalar of
    // the analysed pattern lands among their entries; scale_: the largest
    // entry of each position's block row and column.
    std::vector<Dense> matrix_;
    std::vector<int> slot_;
    std::vector<double> scale_;
    // L by columns: L(columnRow_[p], j) = factors_[p].Row for p in
    // columnStart_[j] .. columnStart_[j + 1], and U(j, columnRow_[p]) =
    // factors_[p].Column. Row k's entries: the columns rowColumn_[rowStart_[k]
    // .. rowStart_[k + 1]) at the places rowPlace_.
    std::vector<int> columnStart_, columnRow_, rowStart_, rowColumn_, rowPlace_;
    std::vector<Pair> factors_;
    std::vector<Dense> inverse_; // D's blocks inverted
    std::vector<Pair> pending_;
    mutable std::vector<typename Dense::Vector> solution_;
};

#endif
