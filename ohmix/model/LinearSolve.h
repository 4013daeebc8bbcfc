#ifndef OHMIX_MODEL_LINEARSOLVE_H
#define OHMIX_MODEL_LINEARSOLVE_H

#include <tnt_cmat.h>

// Dense systems A X = B by the JAMA QR decomposition. The network's solvers
// (Newton-Raphson corrections, distribution factors, prices) factor their
// sparse systems with SparseLU instead; this is the dense reference they are
// checked against.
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
