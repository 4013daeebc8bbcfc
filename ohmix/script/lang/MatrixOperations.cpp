#include "MatrixSize.h"
#include "ValueOperations.h"

#include "ConsoleOutput.h"

#include <jama_qr.h>
#include <tnt_array2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

// Typed operations of Matrix: this is the RIGHT operand R, the argument the
// left operand L (or l for a number). Matrices support no comparison or
// logical operation.

namespace {

bool SameSize(const TNT::Matrix<double>& a, const TNT::Matrix<double>& b)
{
    return a.num_rows() == b.num_rows() && a.num_cols() == b.num_cols();
}

// Element-wise L op R for two matrices of equal size.
template <class F>
Data* Combine(const TNT::Matrix<double>& L, const TNT::Matrix<double>& R, const char* operation, F f)
{
    if (!SameSize(L, R))
        RaiseDataError(std::string("Incorrect argument dimensions: Matrix::") + operation + "(Matrix &)");
    TNT::Matrix<double> sum(L.num_rows(), L.num_cols());
    for (int i = 1; i <= L.num_rows(); ++i)
        for (int j = 1; j <= L.num_cols(); ++j)
            sum(i, j) = f(L(i, j), R(i, j));
    return NewMatrix(sum, "");
}

TNT::Array2D<double> ZeroBased(const TNT::Matrix<double>& m)
{
    TNT::Array2D<double> a(m.num_rows(), m.num_cols());
    for (int i = 0; i < m.num_rows(); ++i)
        for (int j = 0; j < m.num_cols(); ++j)
            a[i][j] = m(i + 1, j + 1);
    return a;
}

TNT::Matrix<double> OneBased(const TNT::Array2D<double>& a)
{
    TNT::Matrix<double> m(a.dim1(), a.dim2());
    for (int i = 0; i < a.dim1(); ++i)
        for (int j = 0; j < a.dim2(); ++j)
            m(i + 1, j + 1) = a[i][j];
    return m;
}

// 1 / (|R|_1 |R^-1|_1) of the upper triangular factor R of a full-rank QR:
// 0 where a column of R's inverse passes the range of double (its sum is
// then infinite or, through 0 * inf, not a number).
double ReciprocalCondition(const TNT::Array2D<double>& R)
{
    const int n = R.dim2();
    double norm = 0.0, inverseNorm = 0.0;
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j) {
        double column = 0.0;
        for (int i = 0; i <= j; ++i)
            column += std::fabs(R[i][j]);
        norm = std::max(norm, column);
        // Column j of R^-1: R x = e_j by back substitution.
        double inverseColumn = 0.0;
        for (int i = j; i >= 0; --i) {
            double sum = i == j ? 1.0 : 0.0;
            for (int k = i + 1; k <= j; ++k)
                sum -= R[i][k] * x[k];
            x[i] = sum / R[i][i];
            inverseColumn += std::fabs(x[i]);
        }
        if (!std::isfinite(inverseColumn))
            return 0.0;
        inverseNorm = std::max(inverseNorm, inverseColumn);
    }
    return 1.0 / (norm * inverseNorm);
}

} // namespace

Data* Matrix::operator!() { RaiseDataError("Wrong arguments: Matrix::operator!()"); }

Data* Matrix::add(String&) { WrongArguments("Matrix", "add", "String"); }
Data* Matrix::add(Matrix& l) { return Combine(l.value, value, "add", [](double a, double b) { return a + b; }); }
Data* Matrix::add(Real& l) { const double x = l.value; return ElementWise(value, [x](double r) { return x + r; }); }

Data* Matrix::sub(String&) { WrongArguments("Matrix", "sub", "String"); }
Data* Matrix::sub(Matrix& l) { return Combine(l.value, value, "sub", [](double a, double b) { return a - b; }); }
Data* Matrix::sub(Real& l) { const double x = l.value; return ElementWise(value, [x](double r) { return x - r; }); }

Data* Matrix::mul(String&) { WrongArguments("Matrix", "mul", "String"); }
// Matrix product L R. Two thin operands can make a product beyond the
// element limit (65536 x 1 times 1 x 65536): refused as too large.
Data* Matrix::mul(Matrix& l)
{
    const TNT::Matrix<double>& L = l.value;
    const TNT::Matrix<double>& R = value;
    if (L.num_cols() != R.num_rows())
        RaiseDataError("Incorrect argument dimensions: Matrix::mul(Matrix &)");
    if (!MatrixSizeAllowed(L.num_rows(), R.num_cols(), 0))
        RaiseDataError(MatrixTooLarge(L.num_rows(), R.num_cols(), "Matrix::mul(Matrix &)"));
    TNT::Matrix<double> product(L.num_rows(), R.num_cols(), 0.0);
    for (int i = 1; i <= L.num_rows(); ++i)
        for (int j = 1; j <= R.num_cols(); ++j) {
            double s = 0;
            for (int k = 1; k <= L.num_cols(); ++k)
                s += L(i, k) * R(k, j);
            product(i, j) = s;
        }
    return NewMatrix(product, "");
}
Data* Matrix::mul(Real& l) { const double x = l.value; return ElementWise(value, [x](double r) { return x * r; }); }

Data* Matrix::div(String&) { WrongArguments("Matrix", "div", "String"); }
// L / R: the least-squares solution X of R X = L by Householder QR of R.
// X has R's column count as rows and L's column count as columns.
Data* Matrix::div(Matrix& l)
{
    const TNT::Matrix<double>& R = value;
    // A wide R has a zero on R's diagonal; say so before factoring.
    if (R.num_rows() < R.num_cols())
        RaiseDataError("Rank deficient: Matrix::div(Matrix &rv)");
    JAMA::QR<double> qr(ZeroBased(R));
    if (!qr.isFullRank())
        RaiseDataError("Rank deficient: Matrix::div(Matrix &rv)");
    // The solver would answer a row mismatch with an empty result.
    if (l.value.num_rows() != R.num_rows())
        RaiseDataError("Incorrect argument dimensions: Matrix::div(Matrix &)");
    if (const double rcond = ReciprocalCondition(qr.getR());
        rcond < std::numeric_limits<double>::epsilon()) {
        char reciprocal[32];
        std::snprintf(reciprocal, sizeof reciprocal, "%g", rcond);
        ConsoleOut(std::string("Warning: Singular to working precision: Matrix::div(Matrix &rv), reciprocal "
                               "condition ") + reciprocal + "\n",
                   std::cerr);
    }
    return NewMatrix(OneBased(qr.solve(ZeroBased(l.value))), "");
}
Data* Matrix::div(Real& l)
{
    const double x = l.value;
    for (int i = 1; i <= value.num_rows(); ++i)
        for (int j = 1; j <= value.num_cols(); ++j)
            if (value(i, j) == 0)
                RaiseDataError("Division by zero: Matrix::div(Real &rv)");
    return ElementWise(value, [x](double r) { return x / r; });
}

Data* Matrix::greater(String&) { WrongArguments("Matrix", "greater", "String"); }
Data* Matrix::greater(Matrix&) { WrongArguments("Matrix", "greater", "Matrix"); }
Data* Matrix::greater(Real&) { WrongArguments("Matrix", "greater", "Real"); }

Data* Matrix::equal(String&) { WrongArguments("Matrix", "equal", "String"); }
Data* Matrix::equal(Matrix&) { WrongArguments("Matrix", "equal", "Matrix"); }
Data* Matrix::equal(Real&) { WrongArguments("Matrix", "equal", "Real"); }

Data* Matrix::And(String&) { WrongArguments("Matrix", "and", "String"); }
Data* Matrix::And(Matrix&) { WrongArguments("Matrix", "and", "Matrix"); }
Data* Matrix::And(Real&) { WrongArguments("Matrix", "and", "Real"); }

Data* Matrix::Or(String&) { WrongArguments("Matrix", "or", "String"); }
Data* Matrix::Or(Matrix&) { WrongArguments("Matrix", "or", "Matrix"); }
Data* Matrix::Or(Real&) { WrongArguments("Matrix", "or", "Real"); }
