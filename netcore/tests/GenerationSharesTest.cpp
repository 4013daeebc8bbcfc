#include "GenerationShares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

double Sum(const std::vector<double>& values)
{
    double sum = 0.0;
    for (const double value : values)
        sum += value;
    return sum;
}

// Units without a summed range keep their outputs before the solution and
// take equal parts of the change, the last what the others leave, so that
// they add up to the total exactly here; the exact cases are compared bit
// for bit. Units of 1 and -0.999 asked for
// 2.3239 (IEEE 14's swing split in two) take 2.16145 and 0.16245, where
// shares in proportion to the outputs before, which add up to 0.001, would
// be 2323.9 and -2321.6.
TEST(GenerationShares, WithoutRangeEachKeepsItsOutputAndAnEqualPartOfTheChange)
{
    struct Case {
        const char* what;
        double total;
        std::vector<double> before, shares;
    };
    const Case cases[] = {
        {"outputs of both signs", 2.3239, {1.0, -0.999}, {2.16145, 0.16245}},
        {"an equal part each", 0.8, {0.1, 0.3}, {0.3, 0.5}},
        {"the total unchanged: each as it was", 0.3 + 0.9, {0.3, 0.9}, {0.3, 0.9}},
        {"outputs of both signs, total unchanged", 0.0, {0.5, -0.5}, {0.5, -0.5}},
        {"a single unit takes the total", 1.469, {0.1}, {1.469}},
        {"no output before", 0.9, {0.0, 0.0, 0.0}, {0.3, 0.3, 0.3}},
    };
    for (const Case& c : cases) {
        const std::vector<double> shares = SharesWithoutRange(c.total, c.before);
        ASSERT_EQ(shares.size(), c.shares.size()) << c.what;
        for (std::size_t k = 0; k < shares.size(); ++k) {
            if (c.shares == c.before || c.before.size() == 1)
                EXPECT_EQ(shares[k], c.shares[k]) << c.what << ", unit " << k;
            else
                EXPECT_NEAR(shares[k], c.shares[k], 1e-15) << c.what << ", unit " << k;
        }
        EXPECT_EQ(Sum(shares), c.total) << c.what;
    }
}

// A summed range decides: the lower limits and shares of the rest by range
// where it is not 0, the outputs before where it is; a single unit takes
// the total either way.
TEST(GenerationShares, ByRangeUnlessTheSummedRangeIsZero)
{
    const std::vector<double> before{0.1, 0.3};
    EXPECT_EQ(GenerationShares(1.0, {0.0, 0.0}, {0.5, 1.5}, before), (std::vector<double>{0.25, 0.75}));
    EXPECT_EQ(GenerationShares(0.4, {0.2, 0.2}, {0.2, 0.2}, before), SharesWithoutRange(0.4, before));
    EXPECT_EQ(GenerationShares(1.469, {-0.4}, {0.5}, {0.1}), (std::vector<double>{1.469}));
    EXPECT_TRUE(GenerationShares(1.0, {}, {}, {}).empty());
}

// Units of limits -0.1..0.3 and 0..0.5 asked for 0.79 (within 0.8): each
// takes its lower limit and the rest, 0.89, in proportion to its range (0.4
// and 0.5), so neither passes its own upper limit, where plain proportion
// to the ranges would give the first 0.351.
TEST(GenerationShares, EveryUnitStaysWithinItsOwnLimits)
{
    const std::vector<double> shares = GenerationShares(0.79, {-0.1, 0.0}, {0.3, 0.5}, {0.2, 0.3});
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[0], -0.1 + 0.89 * 0.4 / 0.9, 1e-15);
    EXPECT_NEAR(shares[1], 0.89 * 0.5 / 0.9, 1e-15);
    EXPECT_LE(shares[0], 0.3);
    EXPECT_LE(shares[1], 0.5);
    EXPECT_NEAR(shares[0] + shares[1], 0.79, 1e-15);
}

// An infinite limit counts as the sum of the absolute total and the finite
// limits, never the outputs before, so that shares by range do not move
// with them (a re-solve of a solved network would otherwise drift); limits
// whose ranges overflow give the shares without range. Either way every
// share is finite and they add up to the total.
TEST(GenerationShares, InfiniteAndHugeLimitsGiveFiniteShares)
{
    const double inf = HUGE_VAL;
    EXPECT_EQ(StandInLimit(-2.0, {-inf, 0.1}, {inf, 1.0}), 2.0 + 0.1 + 1.0);

    struct Case {
        const char* what;
        std::vector<double> minima, maxima, shares;
        bool byRange;  // else the outputs before decide
    };
    // Total 2: stand-ins of 3.1 and 2.1.
    const Case cases[] = {
        {"an infinite upper limit", {0.0, 0.1}, {inf, 1.0}, {1.9 * 3.1 / 4.0, 0.1 + 1.9 * 0.9 / 4.0}, true},
        {"infinite limits of both units", {-inf, 0.1}, {inf, inf}, {-2.1 + 4.0 * 4.2 / 6.2, 0.1 + 4.0 * 2.0 / 6.2},
         true},
        {"ranges beyond the largest double", {-1e308, -1e308}, {1e308, 1e308}, {1.5, 0.5}, false},
    };
    for (const Case& c : cases) {
        const std::vector<double> shares = GenerationShares(2.0, c.minima, c.maxima, {1.5, 0.5});
        ASSERT_EQ(shares.size(), 2u) << c.what;
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_NEAR(shares[k], c.shares[k], 1e-15) << c.what << ", unit " << k;
        EXPECT_NEAR(shares[0] + shares[1], 2.0, 1e-15) << c.what;
        if (c.byRange) {
            EXPECT_EQ(GenerationShares(2.0, c.minima, c.maxima, {40.0, -7.0}), shares) << c.what;
        }
    }
}

// Far limits cost no digits: units of +-1e13 and +-1e7 share 0.2722913 by
// range and add up to it within its rounding, where shares reckoned from
// the lower limits are off by 1e-5.
TEST(GenerationShares, FarLimitsAddUpToTheTotal)
{
    const double total = 0.2722913;
    const std::vector<double> shares = GenerationShares(total, {-1e13, -1e7}, {1e13, 1e7}, {0.122, 0.0});
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[0], total * (1e13 / (1e13 + 1e7)), 1e-16);
    EXPECT_NEAR(shares[0] + shares[1], total, 1e-16);
}

// The unit of the widest range takes what the others leave, never a unit
// without a range: a fixed unit of 0.3 keeps 0.3 exactly, where as the last
// unit taking the rest it got 0.30000000000000027 of a total of 2.3239.
TEST(GenerationShares, TheWidestRangeTakesTheRoundingRemainder)
{
    struct Case {
        const char* what;
        double total;
        std::vector<double> minima, maxima;
    };
    const Case cases[] = {
        {"a fixed unit last", 2.3239, {0.0, 0.0, 0.3}, {1.0, 2.0, 0.3}},
        {"a fixed unit last, the widest first", 2.3239, {0.0, 0.0, 0.3}, {2.0, 0.5, 0.3}},
        {"fixed units first and last", 1.7, {0.3, 0.0, 0.0, -0.05}, {0.3, 2.0, 2.0, -0.05}},
    };
    for (const Case& c : cases) {
        const std::vector<double> before(c.minima.size(), 0.1);
        const std::vector<double> shares = GenerationShares(c.total, c.minima, c.maxima, before);
        ASSERT_EQ(shares.size(), c.minima.size()) << c.what;
        for (std::size_t k = 0; k < shares.size(); ++k)
            if (c.minima[k] == c.maxima[k]) {
                EXPECT_EQ(shares[k], c.minima[k]) << c.what << ", unit " << k;
            }
        EXPECT_NEAR(Sum(shares), c.total, 4e-16) << c.what;
    }
}

// Among equally wide ranges the last unit takes what the others leave; the
// others keep their shares by range, bit for bit.
TEST(GenerationShares, TheLastOfEquallyWideRangesTakesTheRemainder)
{
    const double total = 2.3239;
    const std::vector<double> minima{0.0, 0.0, 0.0}, maxima{1.0, 1.0, 1.0};
    const std::vector<double> shares = GenerationShares(total, minima, maxima, {0.1, 0.1, 0.1});
    ASSERT_EQ(shares.size(), 3u);
    const double byRange = 0.5 + (total - 1.5) * (1.0 / 3.0);
    EXPECT_EQ(shares[0], byRange);
    EXPECT_EQ(shares[1], byRange);
    EXPECT_EQ(shares[2], total - (shares[0] + shares[1]));
    EXPECT_NE(shares[2], byRange);
}

// A unit whose upper limit lies below its lower one is held at its upper
// limit, in the sharing by range as in its stand-ins; the others share the rest.
TEST(GenerationShares, AnUpperLimitBelowTheLowerHoldsTheUnitThere)
{
    const double inf = HUGE_VAL;
    std::vector<double> minima{0.0, 0.0, -inf}, maxima{-0.09, inf, 1.0};
    SharingLimits(2.0, minima, maxima);
    const double standIn = 2.0 + 0.09 + 0.0 + 0.09 + 1.0; // the held unit's limits count as held
    EXPECT_EQ(minima, (std::vector<double>{-0.09, 0.0, -standIn}));
    EXPECT_EQ(maxima, (std::vector<double>{-0.09, standIn, 1.0}));

    const std::vector<double> shares = GenerationShares(1.0, {0.0, 0.0}, {-0.09, 2.0}, {0.3, 0.3});
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0], -0.09);
    EXPECT_NEAR(shares[1], 1.09, 1e-15);
}

TEST(GenerationShares, HeldUnitsTakeTheirOwnLimit)
{
    EXPECT_TRUE(HeldAtReactiveLimit(BusType::AtReactiveMax));
    EXPECT_TRUE(HeldAtReactiveLimit(BusType::AtReactiveMin));
    for (int type : {BusType::Load, BusType::Generator, BusType::Swing, BusType::Isolated})
        EXPECT_FALSE(HeldAtReactiveLimit(type)) << type;
    EXPECT_EQ(HeldReactiveOutput(BusType::AtReactiveMax, -0.1, 0.3), 0.3);
    EXPECT_EQ(HeldReactiveOutput(BusType::AtReactiveMin, -0.1, 0.3), -0.1);
}

}  // namespace
