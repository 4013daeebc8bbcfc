#ifndef OHMIX_NUMERIC_CONVERSION_H
#define OHMIX_NUMERIC_CONVERSION_H

#include <cmath>
#include <limits>

// Scripts hand every number over as a double. Where a built-in needs an
// integer (a count, a seed, an integer conversion of printf) the double is
// truncated toward zero; casting a NaN or a value beyond the target range is
// undefined, so these helpers saturate instead.

// The double truncated toward zero and clamped to the range of long long;
// NaN gives 0.
inline long long TruncateSaturated(double v)
{
    // 2^63 is exactly representable; every double below it converts safely.
    const double limit = 9223372036854775808.0;
    if (std::isnan(v))
        return 0;
    if (v >= limit)
        return std::numeric_limits<long long>::max();
    if (v <= -limit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

// Largest number of elements a matrix built from script or file sizes may
// have (1 GiB of doubles); larger requests are refused before allocating.
constexpr long long kMaxMatrixElements = 1LL << 27;

// True when a rows x cols matrix may be allocated: both counts at least
// `minimum`, each fits TNT's int subscripts and the element count stays
// within kMaxMatrixElements (checked without overflowing).
inline bool MatrixSizeAllowed(long long rows, long long cols, long long minimum)
{
    if (rows < minimum || cols < minimum)
        return false;
    if (rows > kMaxMatrixElements || cols > kMaxMatrixElements)
        return false;
    return rows == 0 || cols <= kMaxMatrixElements / rows;
}

#endif
