#ifndef OHMIX_NUMERIC_CONVERSION_H
#define OHMIX_NUMERIC_CONVERSION_H

#include <cmath>
#include <limits>

#include "MatrixSize.h"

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

#endif
