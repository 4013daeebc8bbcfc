// The unknowns of a quasi-definite matrix [M E^T; E -D] grouped into 2 x 2
// blocks for the static block factorisation (StaticPivotLU<2>): each dual
// unknown (a row of E) paired with a primal one it couples with, the
// largest coefficient first and by augmenting paths where that one is
// taken; a primal unknown left over is padded with a unit unknown of its
// own. A pair's block [m e; e -d] is never singular while e is not 0, where
// the dual pivot -d alone (the regularisation, nearly 0) would be.
#ifndef FLOWCORE_NUMERIC_PRIMALDUALBLOCKS_H
#define FLOWCORE_NUMERIC_PRIMALDUALBLOCKS_H

#include <vector>

class PrimalDualBlocks {
public:
    // The pattern in compressed columns (rows ascending in each), the first
    // `primal` unknowns primal, and its values; false when some dual unknown
    // finds no primal partner.
    bool Pair(int size, int primal, const std::vector<int>& start, const std::vector<int>& rows,
              const std::vector<double>& values);

    // The blocked pattern, in compressed columns; scalar c * blocks + b is
    // component c of block b.
    int Size() const { return 2 * blocks_; }
    bool operator==(const PrimalDualBlocks& other) const { return place_ == other.place_; }
    const std::vector<int>& Start() const { return start_; }
    const std::vector<int>& Rows() const { return rows_; }
    // The blocked values from the original ones (in the pattern's order).
    void Values(const std::vector<double>& values, std::vector<double>& blocked) const;
    // A vector to the blocked layout, each entry times its scale (the
    // padding 0), and back, each entry times its scale again.
    void ToBlocks(const std::vector<double>& x, const std::vector<double>& scale, std::vector<double>& blocked) const;
    void FromBlocks(const std::vector<double>& blocked, const std::vector<double>& scale, std::vector<double>& x) const;

private:
    int blocks_ = 0;
    std::vector<int> place_;   // unknown -> its blocked index
    std::vector<int> slot_;    // original entry -> its blocked entry
    std::vector<int> padding_; // blocked entries of the padding's unit diagonal
    std::vector<int> start_, rows_;
};

#endif
