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

    // size x size; every entry's row and column below size. Contributions
    // given in ascending rows are ordered where they stand.
    SparseRows(int size, std::vector<Entry> contributions) : size_(size), start_(size + 1, 0)
    {
        SortByPosition(size, contributions);
        columns_.reserve(contributions.size());
        values_.reserve(contributions.size());
        for (std::size_t c = 0; c < contributions.size();) {
            const Entry& first = contributions[c];
            T sum{};
            for (; c < contributions.size() && contributions[c].Row == first.Row
                   && contributions[c].Column == first.Column;
                 ++c)
                sum += contributions[c].Value;
            columns_.push_back(first.Column);
            values_.push_back(sum);
            ++start_[first.Row + 1];
        }
        for (int r = 0; r < size_; ++r)
            start_[r + 1] += start_[r];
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
    // Orders the contributions by row, then column, keeping the given order
    // among those of one position (a stable sort): counting sort by row into
    // a copy unless the rows ascend already, then each row by column, by
    // insertion while it is short.
    static void SortByPosition(int size, std::vector<Entry>& contributions)
    {
        const auto byRow = [](const Entry& a, const Entry& b) { return a.Row < b.Row; };
        if (!std::is_sorted(contributions.begin(), contributions.end(), byRow)) {
            std::vector<std::size_t> next(size + 1, 0);
            for (const Entry& c : contributions)
                ++next[c.Row + 1];
            for (int r = 0; r < size; ++r)
                next[r + 1] += next[r];
            std::vector<Entry> sorted(contributions.size());
            for (const Entry& c : contributions)
                sorted[next[c.Row]++] = c;
            contributions = std::move(sorted);
        }
        const auto byColumn = [](const Entry& a, const Entry& b) { return a.Column < b.Column; };
        for (auto first = contributions.begin(); first != contributions.end();) {
            auto last = first + 1;
            while (last != contributions.end() && last->Row == first->Row)
                ++last;
            if (last - first > 32) {
                std::stable_sort(first, last, byColumn);
            } else {
                for (auto a = first + 1; a < last; ++a)
                    for (auto b = a; b > first && byColumn(*b, *(b - 1)); --b)
                        std::swap(*(b - 1), *b);
            }
            first = last;
        }
    }

    int size_ = 0;
    std::vector<int> start_{0};
    std::vector<int> columns_;
    std::vector<T> values_;
};

// The matrix m through part(value) without row and column skipped, as
// ReducedSparse of the dense matrix it stands for would give it: the same
// entries (exact zeros left out) set in the same order.
template <class T, class Part>
SparseMatrix ReducedSparse(const SparseRows<T>& m, int skipped, Part part)
{
    SparseMatrix reduced(std::max(m.Size() - 1, 0));
    m.ForEachEntry([&](int r, int c, const T& value) {
        const double v = part(value);
        if (r != skipped && c != skipped && v != 0.0)
            reduced.Set(r < skipped ? r : r - 1, c < skipped ? c : c - 1, v);
    });
    return reduced;
}

#endif
