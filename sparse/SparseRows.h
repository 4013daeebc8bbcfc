#ifndef OHMIX_SPARSE_SPARSEROWS_H
#define OHMIX_SPARSE_SPARSEROWS_H

#include "SparseMatrix.h"

#include <algorithm>
#include <utility>
#include <vector>

// A square matrix of values of type T (double, std::complex<double>, ...)
// held by its entries, compressed by row with ascending columns. Built once
// from contributions gathered in any order; contributions to one position
// are summed in the order given, starting from T{}, so the entries equal
// what `+=` into a zeroed dense matrix in that order would leave there.
// Positions without a contribution read T{}.
template <class T>
class SparseRows {
public:
    struct Entry {
        int Row;
        int Column;
        T Value;
    };

    SparseRows() = default;

    // size x size; every entry's row and column below size.
    SparseRows(int size, const std::vector<Entry>& contributions)
        : size_(size), start_(size + 1, 0), columns_(contributions.size()),
          values_(contributions.size())
    {
        for (const Entry& c : contributions)
            ++start_[c.Row + 1];
        for (int r = 0; r < size; ++r)
            start_[r + 1] += start_[r];
        std::vector<int> next(start_.begin(), start_.end() - 1);
        for (const Entry& c : contributions) {
            columns_[next[c.Row]] = c.Column;
            values_[next[c.Row]++] = c.Value;
        }
        SumRows();
    }

    // The same from contributions grouped by row: row r's are at positions
    // rowStart[r] to rowStart[r + 1] - 1 of columns and values, in the given
    // order (rowStart: one more than the rows, ascending from 0). The
    // matrix takes the three vectors over, so no copy is made.
    SparseRows(std::vector<int> rowStart, std::vector<int> columns, std::vector<T> values)
        : size_(static_cast<int>(rowStart.size()) - 1), start_(std::move(rowStart)),
          columns_(std::move(columns)), values_(std::move(values))
    {
        SumRows();
    }

    int Size() const { return size_; }

    // Number of positions held.
    int EntryCount() const { return static_cast<int>(values_.size()); }

    // The value at (row, column); T{} where nothing was contributed.
    T At(int row, int column) const
    {
        const auto first = columns_.begin() + start_[row];
        const auto last = columns_.begin() + start_[row + 1];
        const auto found = std::lower_bound(first, last, column);
        return found != last && *found == column ? values_[found - columns_.begin()] : T{};
    }

    // Calls use(row, column, value) for every position held, row by row,
    // columns ascending.
    template <class Use>
    void ForEachEntry(Use use) const
    {
        for (int r = 0; r < size_; ++r)
            for (int e = start_[r]; e < start_[r + 1]; ++e)
                use(r, columns_[e], values_[e]);
    }

    // Writes every position held into dense (anything indexed dense[i][j],
    // size x size and zeroed) through part(value).
    template <class Dense, class Part>
    void FillDense(Dense& dense, Part part) const
    {
        ForEachEntry([&dense, &part](int r, int c, const T& value) { dense[r][c] = part(value); });
    }

private:
    // Orders each row's contributions by column, keeping the given order
    // among those of one position, and replaces them by their sums in that
    // order, starting from T{}; the rows close up.
    void SumRows()
    {
        int kept = 0;
        for (int r = 0; r < size_; ++r) {
            const int first = start_[r];
            const int last = start_[r + 1];
            SortByColumn(first, last);
            start_[r] = kept;
            for (int c = first; c < last;) {
                const int column = columns_[c];
                T sum{};
                for (; c < last && columns_[c] == column; ++c)
                    sum += values_[c];
                columns_[kept] = column;
                values_[kept] = sum;
                ++kept;
            }
        }
        start_[size_] = kept;
        columns_.resize(kept);
        values_.resize(kept);
    }

    // A stable sort of positions first to last - 1 by column: by insertion
    // while the row is short.
    void SortByColumn(int first, int last)
    {
        if (last - first > 32) {
            std::vector<std::pair<int, T>> row;
            row.reserve(last - first);
            for (int c = first; c < last; ++c)
                row.emplace_back(columns_[c], values_[c]);
            std::stable_sort(row.begin(), row.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (int c = first; c < last; ++c) {
                columns_[c] = row[c - first].first;
                values_[c] = row[c - first].second;
            }
            return;
        }
        for (int a = first + 1; a < last; ++a)
            for (int b = a; b > first && columns_[b] < columns_[b - 1]; --b) {
                std::swap(columns_[b - 1], columns_[b]);
                std::swap(values_[b - 1], values_[b]);
            }
    }

    int size_ = 0;
    std::vector<int> start_{0};
    std::vector<int> columns_;
    std::vector<T> values_;
};

#endif
