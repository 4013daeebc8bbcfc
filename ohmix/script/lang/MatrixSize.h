#ifndef OHMIX_MATRIX_SIZE_H
#define OHMIX_MATRIX_SIZE_H

#include <string>

// Largest number of elements a matrix sized from script data (a product, an
// index result, a built-in's size arguments, a matrix file) may have: 1 GiB
// of doubles. Larger requests are refused before anything is allocated, so
// TNT's int element count can never wrap.
constexpr long long kMaxMatrixElements = 1LL << 27;

// True when a rows x cols matrix may be allocated: both counts at least
// `minimum` and the element count within kMaxMatrixElements (checked without
// overflowing).
inline bool MatrixSizeAllowed(long long rows, long long cols, long long minimum)
{
    if (rows < minimum || cols < minimum)
        return false;
    if (rows > kMaxMatrixElements || cols > kMaxMatrixElements)
        return false;
    return rows == 0 || cols <= kMaxMatrixElements / rows;
}

// The refusal of a rows x cols matrix beyond kMaxMatrixElements, for the
// operation named by `operation`.
inline std::string MatrixTooLarge(long long rows, long long cols, const std::string& operation)
{
    return "Matrix too large: " + std::to_string(rows) + " x " + std::to_string(cols) + " is more than "
           + std::to_string(kMaxMatrixElements) + " elements: " + operation;
}

#endif
