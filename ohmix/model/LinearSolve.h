#ifndef OHMIX_MODEL_LINEARSOLVE_H
#define OHMIX_MODEL_LINEARSOLVE_H

#include <tnt_cmat.h>

// The one linear solver of the network model: every system A X = B of the
// solvers (Newton-Raphson corrections, reduced susceptance inverses, prices)
// goes through here, so the method can be changed in one place.
//
// A is m x n with m >= n (square in every caller), B is m x k; on success X
// becomes the n x k least-squares solution (the exact one for square A).
// Returns false and leaves X untouched when A is singular, that is when a
// diagonal element of R in the QR decomposition A = Q R is exactly 0, or
// when B's row count differs from A's.
bool LinearSolve(const TNT::Matrix<double>& A, const TNT::Matrix<double>& B,
                 TNT::Matrix<double>& X);

// X := A^-1 for square A, solved as A X = I by LinearSolve (same singular
// test). Returns false and leaves X untouched when A is singular.
bool LinearInverse(const TNT::Matrix<double>& A, TNT::Matrix<double>& X);

#endif
