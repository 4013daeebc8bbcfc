/*
 * Solves dense systems A X = B with JAMA's QR decomposition, copying each TNT matrix into the
 * Array2D form JAMA takes and the solution back into X. LinearInverse solves against an identity,
 * so it shares LinearSolve's shape checks and singular test.
 */
#include "LinearSolve.h"

#include <jama_qr.h>
#include <tnt_array2d.h>

namespace {

TNT::Array2D<double> ToArray(const TNT::Matrix<double>& M)
{
    TNT::Array2D<double> a(M.num_rows(), M.num_cols());
    for (int i = 0; i < M.num_rows(); ++i)
        for (int j = 0; j < M.num_cols(); ++j)
            a[i][j] = M[i][j];
    return a;
}

} // namespace

bool LinearSolve(const TNT::Matrix<double>& A, const TNT::Matrix<double>& B,
                 TNT::Matrix<double>& X)
{
    // A wide A, or a B whose row count differs from A's, is refused before X is touched.
    if (A.num_rows() < A.num_cols() || B.num_rows() != A.num_rows())
        return false;
    const int n = A.num_cols();
    const int k = B.num_cols();
    // With no unknowns, X becomes 0 x k and no decomposition is made.
    if (n == 0) {
        X.newsize(0, k);
        return true;
    }
    // JAMA's full-rank test: a diagonal element of R exactly 0.
    const JAMA::QR<double> qr(ToArray(A));
    if (!qr.isFullRank())
        return false;
    const TNT::Array2D<double> solution = qr.solve(ToArray(B));
    // X is resized only after the full-rank test passes, so a refusal leaves it as it was.
    X.newsize(n, k);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < k; ++j)
            X[i][j] = solution[i][j];
    return true;
}

bool LinearInverse(const TNT::Matrix<double>& A, TNT::Matrix<double>& X)
{
    const int n = A.num_rows();
    TNT::Matrix<double> identity(n, n, 0.0);
    for (int i = 0; i < n; ++i)
        identity[i][i] = 1.0;
    return LinearSolve(A, identity, X);
}
