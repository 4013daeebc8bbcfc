#ifndef OHMIX_SPARSE_SPARSEMATRIX_H
#define OHMIX_SPARSE_SPARSEMATRIX_H

#include <algorithm>
#include <utility>
#include <vector>

// A square matrix of doubles held by its entries, gathered in any order and
// compressed by column (the layout of the LU factorisation) on demand.
// Set has assignment semantics: a later Set of the same position replaces
// the earlier value, as writing into a dense matrix would.
class SparseMatrix {
public:
    struct Entry {
        int Row;
        int Column;
        double Value;
    };

    explicit SparseMatrix(int size) : size_(size) {}

    int Size() const { return size_; }

    // Empty and of the given size, keeping the room reserved for entries.
    void Reset(int size)
    {
        size_ = size;
        entries_.clear();
    }

    // Room for entries Sets without reallocation.
    void Reserve(std::size_t entries) { entries_.reserve(entries); }

    // A[row][column] := value (zero-based, both below Size()). An explicit
    // zero is kept as an entry; it costs nothing to the factorisation's tests.
    void Set(int row, int column, double value) { entries_.push_back({row, column, value}); }

    // The Sets in their order.
    const std::vector<Entry>& Entries() const { return entries_; }

    // Calls put(row, column, value) for every Set, in the order of the Sets:
    // writing them into a zeroed dense matrix gives the matrix this holds.
    template <class Put>
    void ForEachEntry(Put put) const
    {
        for (const Entry& e : entries_)
            put(e.Row, e.Column, e.Value);
    }

    // Whether the e-th Set is at the position of slot places[e] of the
    // compressed columns (start, rows), for every e: whether this has the
    // positions, in order, of the matrix they were compressed from.
    bool SetsLandOn(const std::vector<int>& start, const std::vector<int>& rows,
                    const std::vector<int>& places) const
    {
        if (places.size() != entries_.size() || start.size() != static_cast<std::size_t>(size_) + 1)
            return false;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            const int place = places[e];
            const Entry& entry = entries_[e];
            if (rows[place] != entry.Row || place < start[entry.Column] || place >= start[entry.Column + 1])
                return false;
        }
        return true;
    }

    // values[places[e]] := value of the e-th Set, in the order of the Sets (the
    // last Set of a position holds); places as Compress gave them for a matrix
    // of the same positions.
    void Scatter(const std::vector<int>& places, std::vector<double>& values) const
    {
        for (std::size_t e = 0; e < entries_.size(); ++e)
            values[places[e]] = entries_[e].Value;
    }

    // Compressed columns: the entries of column j are rows[start[j] ..
    // start[j+1]) in ascending row order, values alike. Counting sort by
    // column, then insertion sort of each (short) column by row.
    void Compress(std::vector<int>& start, std::vector<int>& rows,
                  std::vector<double>& values) const
    {
        std::vector<int> places;
        Compress(start, rows, values, places);
    }

    // As above; places[e] is where the e-th Set lands in rows and values.
    void Compress(std::vector<int>& start, std::vector<int>& rows, std::vector<double>& values,
                  std::vector<int>& places) const
    {
        start.assign(size_ + 1, 0);
        for (const Entry& e : entries_)
            ++start[e.Column + 1];
        for (int j = 0; j < size_; ++j)
            start[j + 1] += start[j];
        std::vector<int> order(entries_.size());
        std::vector<int> next(start.begin(), start.end() - 1);
        for (int e = 0; e < static_cast<int>(entries_.size()); ++e)
            order[next[entries_[e].Column]++] = e;

        rows.clear();
        values.clear();
        rows.reserve(entries_.size());
        values.reserve(entries_.size());
        places.resize(entries_.size());
        std::vector<int> compressedStart(size_ + 1, 0);
        for (int j = 0; j < size_; ++j) {
            // Stable by row, so among repeated positions the last Set comes last.
            const auto rowOf = [this, &order](int a) { return entries_[order[a]].Row; };
            for (int a = start[j] + 1; a < start[j + 1]; ++a)
                for (int b = a; b > start[j] && rowOf(b - 1) > rowOf(b); --b)
                    std::swap(order[b - 1], order[b]);
            for (int a = start[j]; a < start[j + 1]; ++a) {
                const Entry& e = entries_[order[a]];
                places[order[a]] = static_cast<int>(rows.size());
                if (a + 1 < start[j + 1] && entries_[order[a + 1]].Row == e.Row)
                    continue;
                rows.push_back(e.Row);
                values.push_back(e.Value);
            }
            compressedStart[j + 1] = static_cast<int>(rows.size());
        }
        start.swap(compressedStart);
    }

private:
    int size_;
    std::vector<Entry> entries_;
};

#endif
