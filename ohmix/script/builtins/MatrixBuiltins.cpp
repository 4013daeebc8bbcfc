// The matrix constructor and the matrix functions Trn, Idn, Rows, Cols,
// Rank, Cond and Range.

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "MatrixFile.h"
#include "NumericConversion.h"

#include <jama_svd.h>

#include <algorithm>
#include <cmath>

namespace {

// Singular values s(1) >= s(2) >= ... of a non-empty matrix with finite
// elements, min(m, n) of them. JAMA's SVD expects at least as many rows as
// columns, so a wide matrix is decomposed through its transpose (same
// singular values).
std::vector<double> SingularValues(const TNT::Matrix<double>& A)
{
    const int m = A.num_rows(), n = A.num_cols();
    const bool wide = m < n;
    TNT::Array2D<double> tall(wide ? n : m, wide ? m : n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            (wide ? tall[j][i] : tall[i][j]) = A[i][j];
    JAMA::SVD<double> svd(tall);
    TNT::Array1D<double> s;
    svd.getSingularValues(s);
    return std::vector<double>(&s[0], &s[0] + std::min(m, n));
}

bool AllFinite(const TNT::Matrix<double>& A)
{
    for (int i = 0; i < A.num_rows(); ++i)
        for (int j = 0; j < A.num_cols(); ++j)
            if (!std::isfinite(A[i][j]))
                return false;
    return true;
}

// The single Matrix argument of Rank and Cond, refused (with the built-in's
// message) when an element is infinite or NaN: JAMA's SVD never converges on
// such a matrix.
const TNT::Matrix<double>& DecomposableArgument(const std::vector<Data*>& arguments, const char* message)
{
    const TNT::Matrix<double>& A = SingleMatrixArgument(arguments, message);
    if (!AllFinite(A))
        RaiseDataError(message);
    return A;
}

// Matrix(m, n, v): all three Real; m and n truncated, at least 1 and within
// the size limit.
Data* FilledMatrix(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    for (const Data* d : arguments)
        if (!IsReal(d))
            RaiseDataError("Wrong Matrix() argument type");
    long long m = TruncateSaturated(RealOf(arguments[0]));
    long long n = TruncateSaturated(RealOf(arguments[1]));
    if (!MatrixSizeAllowed(m, n, 1))
        RaiseDataError("Incorrect Matrix() arguments");
    TNT::Matrix<double> value(static_cast<int>(m), static_cast<int>(n), RealOf(arguments[2]));
    return Deliver(results, NewMatrix(value, ""));
}

} // namespace

// Matrix("file"): the matrix read from a text file; Matrix(m, n, v): the
// m x n matrix with every element v.
Data* Builtin_Matrix(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    if (arguments.size() == 1) {
        if (!IsString(arguments[0]))
            RaiseDataError("Wrong Matrix() argument");
        return Deliver(results, NewMatrix(ReadMatrixFile(TextOf(arguments[0])), ""));
    }
    if (arguments.size() == 3)
        return FilledMatrix(arguments, results);
    RaiseDataError("Wrong number of Matrix() arguments");
}

Data* Builtin_Trn(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    const TNT::Matrix<double>& A = SingleMatrixArgument(arguments, "Wrong Trn() raguments");
    TNT::Matrix<double> value(A.num_cols(), A.num_rows(), 0.0);
    for (int i = 1; i <= A.num_rows(); ++i)
        for (int j = 1; j <= A.num_cols(); ++j)
            value(j, i) = A(i, j);
    return Deliver(results, NewMatrix(value, ""));
}

// Idn(n): the n x n identity, n truncated and raised to 1 when below 1; a
// NaN or a size beyond the limit is refused.
Data* Builtin_Idn(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    RequireArguments(arguments, {RealType}, "Wrong Idn() raguments");
    if (std::isnan(RealOf(arguments[0])))
        RaiseDataError("Wrong Idn() raguments");
    long long n = std::max(1LL, TruncateSaturated(RealOf(arguments[0])));
    if (!MatrixSizeAllowed(n, n, 1))
        RaiseDataError("Wrong Idn() raguments");
    TNT::Matrix<double> value(static_cast<int>(n), static_cast<int>(n), 0.0);
    for (int i = 1; i <= n; ++i)
        value(i, i) = 1.0;
    return Deliver(results, NewMatrix(value, ""));
}

Data* Builtin_Rows(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    const TNT::Matrix<double>& A = SingleMatrixArgument(arguments, "Wrong Rows() raguments");
    return Deliver(results, NewReal(A.num_rows(), ""));
}

Data* Builtin_Cols(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    const TNT::Matrix<double>& A = SingleMatrixArgument(arguments, "Wrong Cols() raguments");
    return Deliver(results, NewReal(A.num_cols(), ""));
}

// Rank(A): the number of singular values above max(m, n) s(1) 2^-52; 0 for
// a matrix without elements.
Data* Builtin_Rank(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    const TNT::Matrix<double>& A = DecomposableArgument(arguments, "Wrong Rank() raguments");
    int rank = 0;
    if (A.num_rows() > 0 && A.num_cols() > 0) {
        std::vector<double> s = SingularValues(A);
        double tolerance = std::max(A.num_rows(), A.num_cols()) * s[0] * std::pow(2.0, -52.0);
        rank = static_cast<int>(std::count_if(s.begin(), s.end(), [&](double v) { return v > tolerance; }));
    }
    return Deliver(results, NewReal(rank, ""));
}

// Cond(A): s(1) / s(min(m, n)); infinite or NaN for a singular matrix. A
// matrix without elements has no singular values and is refused.
Data* Builtin_Cond(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    const TNT::Matrix<double>& A = DecomposableArgument(arguments, "Wrong Cond() raguments");
    if (A.num_rows() < 1 || A.num_cols() < 1)
        RaiseDataError("Wrong Cond() raguments");
    std::vector<double> s = SingularValues(A);
    return Deliver(results, NewReal(s.front() / s.back(), ""));
}

// Range(a, b): [a, a+1, ..., b] for truncated 0 < a < b within the size
// limit.
Data* Builtin_Range(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    RequireArguments(arguments, {RealType, RealType}, "Wrong Range() arguments");
    double first = RealOf(arguments[0]), last = RealOf(arguments[1]);
    long long a = TruncateSaturated(first), b = TruncateSaturated(last);
    if (std::isnan(first) || std::isnan(last) || !(a < b && a > 0 && b > 0)
        || !MatrixSizeAllowed(1, b - a + 1, 1))
        RaiseDataError("Wrong Range() range data");
    const int count = static_cast<int>(b - a + 1);
    TNT::Matrix<double> value(1, count, 0.0);
    for (int j = 1; j <= count; ++j)
        value(1, j) = static_cast<double>(a + j - 1);
    return Deliver(results, NewMatrix(value, ""));
}
