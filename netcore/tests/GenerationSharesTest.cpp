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

// A summed range decides: the model's share by range where it is not 0,
// the outputs before where it is.
TEST(GenerationShares, ByRangeUnlessTheSummedRangeIsZero)
{
    const std::vector<double> before{0.1, 0.3};
    const auto byRange = [](std::size_t k) { return k == 0 ? 0.25 : 0.75; };
    EXPECT_EQ(GenerationShares(1.0, 2.0, before, byRange), (std::vector<double>{0.25, 0.75}));
    EXPECT_EQ(GenerationShares(0.4, 0.0, before, byRange), SharesWithoutRange(0.4, before));
    EXPECT_TRUE(GenerationShares(1.0, 0.0, {}, byRange).empty());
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
