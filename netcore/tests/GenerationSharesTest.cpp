#include "GenerationShares.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Units without a summed range share in proportion to their outputs before
// the solution. The exact cases are compared bit for bit: 1.2 * (0.9 / 1.2)
// is 0.8999999999999999, and (1.469 * 0.1) / 0.1 is 1.4689999999999999.
TEST(GenerationShares, WithoutRangeInProportionToTheOutputsBefore)
{
    struct Case {
        const char* what;
        double total;
        std::vector<double> before, shares;
    };
    const Case cases[] = {
        {"in proportion", 0.8, {0.1, 0.3}, {0.2, 0.6}},
        {"the total unchanged: each as it was", 0.3 + 0.9, {0.3, 0.9}, {0.3, 0.9}},
        {"outputs of both signs, total unchanged", 0.0, {0.5, -0.5}, {0.5, -0.5}},
        {"a single unit takes the total", 1.469, {0.1}, {1.469}},
        {"outputs adding up to 0: equal shares", 0.6, {0.2, -0.2}, {0.3, 0.3}},
        {"no output before: equal shares", 0.9, {0.0, 0.0, 0.0}, {0.3, 0.3, 0.3}},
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
    }
}

// A summed range decides: the lower limits and the model's share by range
// of the rest where it is not 0, the outputs before where it is; a single
// unit takes the total either way.
TEST(GenerationShares, ByRangeUnlessTheSummedRangeIsZero)
{
    const std::vector<double> before{0.1, 0.3};
    const std::vector<double> minima{0.0, 0.0};
    const auto byRange = [](std::size_t k, double excess) { return excess * (k == 0 ? 0.25 : 0.75); };
    EXPECT_EQ(GenerationShares(1.0, 2.0, minima, before, byRange), (std::vector<double>{0.25, 0.75}));
    EXPECT_EQ(GenerationShares(0.4, 0.0, minima, before, byRange), SharesWithoutRange(0.4, before));
    EXPECT_EQ(GenerationShares(1.469, 0.1, {-0.4}, {0.1}, byRange), (std::vector<double>{1.469}));
    EXPECT_TRUE(GenerationShares(1.0, 0.0, {}, {}, byRange).empty());
}

// Units of limits -0.1..0.3 and 0..0.5 asked for 0.79 (within 0.8): each
// takes its lower limit and the rest, 0.89, in proportion to its range (0.4
// and 0.5), so neither passes its own upper limit, where plain proportion
// to the ranges would give the first 0.351.
TEST(GenerationShares, EveryUnitStaysWithinItsOwnLimits)
{
    const std::vector<double> ranges{0.4, 0.5};
    const std::vector<double> shares = GenerationShares(
        0.79, 0.9, {-0.1, 0.0}, {0.2, 0.3}, [&](std::size_t k, double excess) { return excess * (ranges[k] / 0.9); });
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[0], -0.1 + 0.89 * 0.4 / 0.9, 1e-15);
    EXPECT_NEAR(shares[1], 0.89 * 0.5 / 0.9, 1e-15);
    EXPECT_LE(shares[0], 0.3);
    EXPECT_LE(shares[1], 0.5);
    EXPECT_NEAR(shares[0] + shares[1], 0.79, 1e-15);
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
