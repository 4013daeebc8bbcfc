#ifndef OHMIX_VALUE_OPERATIONS_H
#define OHMIX_VALUE_OPERATIONS_H

#include <string>

#include "DataFactory.h"

// Helpers shared by the typed operations of Real, Matrix and String.

// Raises "Wrong arguments: <right>::<operation>(<left> &)".
[[noreturn]] inline void WrongArguments(const char* right, const char* operation, const char* left)
{
    RaiseDataError(std::string("Wrong arguments: ") + right + "::" + operation + "(" + left + " &)");
}

// The truth values of comparisons and logical operations.
inline Data* Truth(bool b) { return NewReal(b ? 1.0 : 0.0, ""); }

// A new unnamed matrix of f applied to each element of m.
template <class F>
Data* ElementWise(const TNT::Matrix<double>& m, F f)
{
    TNT::Matrix<double> r(m.num_rows(), m.num_cols());
    for (int i = 1; i <= m.num_rows(); ++i)
        for (int j = 1; j <= m.num_cols(); ++j)
            r(i, j) = f(m(i, j));
    return NewMatrix(r, "");
}

#endif
