#ifndef OHMIX_CLUSTER_ALGORITHMS_H
#define OHMIX_CLUSTER_ALGORITHMS_H

#include <tnt_cmat.h>

#include <vector>

// Block structure of a matrix whose rows and columns are linked by elements
// above a threshold. Indices here are zero-based; the built-ins add 1.

struct ClusterOrder {
    TNT::Matrix<double> reordered; // thresholded matrix, rows and columns reordered
    std::vector<int> rows;         // reordered row i is thresholded row rows[i]
    std::vector<int> cols;         // reordered column j is thresholded column cols[j]
};

// Zeroes every element of A whose magnitude does not exceed t (NaN included)
// and orders rows and columns block by block: a block gathers the rows and
// columns connected through the remaining non-zero elements, blocks follow
// the order of their lowest row, all-zero rows and columns come last.
ClusterOrder ClusterBlocks(const TNT::Matrix<double>& A, double t);

// Epsilon decomposition: index i is linked to column j when |A(i,j)| > e.
// Returns one row per group of linked indices, in order of the lowest row
// that founded it, holding the group's one-based indices in ascending order,
// padded with -1 to the widest group; [-1] when A has no rows. Empty (0 x
// 0) when that padded matrix would exceed the matrix element limit (many
// single groups beside one wide one).
TNT::Matrix<double> EpsilonDecomposition(const TNT::Matrix<double>& A, double e);

#endif
