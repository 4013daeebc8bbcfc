// The lossless DC susceptance matrix of the in-service branches:
//   B'[i][j] = -sum 1/X over the branches between i and j,  B'[i][i] = sum 1/X at i,
// so that the net injections are P = B' theta and every row sums to zero.
// Bus shunts, line charging and branch resistance take no part.
#ifndef FLOWCORE_DCSUSCEPTANCE_H
#define FLOWCORE_DCSUSCEPTANCE_H

#include <flowcore/Branch.h>

#include <SparseMatrix.h>

#include <utility>
#include <vector>

class DCSusceptance {
public:
    DCSusceptance(int buses, const std::vector<Branch>& branches);

    int Size() const { return static_cast<int>(rows_.size()); }
    // The entries of row i: (column, value) in ascending column order.
    const std::vector<std::pair<int, double>>& Row(int i) const { return rows_[i]; }
    double At(int i, int j) const;
    // The matrix without row and column skipped, rows and columns in order.
    SparseMatrix Reduced(int skipped) const;

private:
    std::vector<std::vector<std::pair<int, double>>> rows_;
};

// True for a branch the DC model carries: in service, joining two buses.
bool CarriesDCFlow(const Branch& branch);

#endif
