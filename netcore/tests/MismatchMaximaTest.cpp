/*
 * Checks two helpers for mismatch maxima. MaxAbsKeepingNaN folds a value's magnitude into a
 * running largest so that NaN, once met on either side, is kept over everything, infinity
 * included. FiniteMismatches turns false as soon as either maximum is infinite or NaN.
 */
#include "MismatchMaxima.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

TEST(MismatchMaxima, TheLargestMagnitudeWithNaNAndInfinityKept)
{
    struct Case {
        // Each case gives the running largest, the next value and the expected result; the value's
        // sign is dropped, so -Inf yields Inf.
        double largest, value, expected;
    } cases[] = {
        {0.0, -2.0, 2.0}, {3.0, 2.0, 3.0}, {3.0, -3.0, 3.0},
        {0.0, -Inf, Inf}, {Inf, 1.0, Inf},
        {0.0, NaN, NaN},  {NaN, 5.0, NaN}, {Inf, NaN, NaN},
    };
    for (const Case& c : cases) {
        const double got = MaxAbsKeepingNaN(c.largest, c.value);
        // NaN never compares equal, so it is checked with isnan rather than EXPECT_EQ.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.largest << ", " << c.value;
        else
            EXPECT_EQ(got, c.expected) << c.largest << ", " << c.value;
    }
}

TEST(MismatchMaxima, OnlyFiniteMaximaLetTheIterationsGoOn)
{
    EXPECT_TRUE(FiniteMismatches(0.0, 1e300));
    EXPECT_FALSE(FiniteMismatches(Inf, 0.0));
    EXPECT_FALSE(FiniteMismatches(0.0, NaN));
}

} // namespace
