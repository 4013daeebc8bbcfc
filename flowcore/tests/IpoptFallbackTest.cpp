// Ipopt where the interior point cannot decide: a study sent there on
// purpose meets the same optimum and the same certificate.
#include "DCOPFTestCases.h"
#include "MinConGenLin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace flowcore_test;

namespace {

TEST(IpoptFallbackTest, ForcedFallbackMeetsTheInteriorPointsCertifiedOptimum)
{
    auto direct = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    const double optimum = direct->DCOPF();
    ASSERT_EQ(MinConLastReport().method, MinConMethod::InteriorPoint);

    auto forced = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    double value = 0.0;
    {
        const MinConForcedFallback fallback;
        value = forced->DCOPF();
    }
    const MinConReport& report = MinConLastReport();
    EXPECT_TRUE(report.fallback);
    EXPECT_EQ(report.method, MinConMethod::Ipopt);
    EXPECT_TRUE(report.certified);
    EXPECT_LE(std::max({report.primal, report.dual, report.gap}), 1e-9);
    EXPECT_NEAR(value, 2853.0, 1e-5);
    EXPECT_NEAR(value, optimum, 1e-8 * optimum);
    EXPECT_NEAR(forced->Gens()[1].Output.real(), direct->Gens()[1].Output.real(), 1e-7);

    // The interior point serves again once the object is gone.
    forced->DCOPF();
    EXPECT_FALSE(MinConLastReport().fallback);
}

} // namespace
