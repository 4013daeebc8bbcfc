// A network whose dense factors or Jacobian would wrap TNT's int element
// count: Df and MakeSens refuse it (false, matrices empty) instead of
// filling an array that was never allocated.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <string>

using namespace flowcore_test;

namespace {

// 65,536 buses, bus 1 the swing bus, 32,769 lines from it; the other buses
// stand alone. 32,769 x 65,535 factors and a Jacobian of 131,070 rows.
RawCase WideNetwork()
{
    RawCase c;
    c.buses.push_back(BusLine(1, 3));
    for (int i = 2; i <= 65536; ++i)
        c.buses.push_back(BusLine(i, 1, 1.0));
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    for (int i = 2; i <= 32770; ++i)
        c.branches.push_back(BranchLine(1, i, 0.0, 0.1));
    return c;
}

TEST(DenseSizeTest, FactorsAndSensitivitiesBeyondTheElementCountAreRefused)
{
    auto net = ReadNet(WideNetwork());
    ASSERT_EQ(net->Buses().size(), 65536u);
    EXPECT_FALSE(net->Df());
    EXPECT_EQ(net->DF().dim1(), 0);
    EXPECT_FALSE(net->DCFlow());
    EXPECT_FALSE(net->MakeSens());
    EXPECT_EQ(net->DPlDT().dim1(), 0);
    EXPECT_EQ(net->DQlDVl().dim1(), 0);
}

// 46,342 buses in a chain from the swing bus: the DC flow needs no factors
// and runs, while its 46,341 x 46,341 factors, read after it, are refused as
// Df refuses them.
TEST(DenseSizeTest, FactorsReadAfterTheDCFlowAreRefusedWithTheMessage)
{
    RawCase c;
    c.buses.push_back(BusLine(1, 3));
    for (int i = 2; i <= 46342; ++i) {
        c.buses.push_back(BusLine(i, 1));
        c.branches.push_back(BranchLine(i - 1, i, 0.0, 0.1));
    }
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    auto net = ReadNet(c);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(net->DCFlow());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(net->DCFLOW().dim1(), 46341);
    testing::internal::CaptureStderr();
    EXPECT_EQ(net->DF().dim1(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Network too large for distribution factors"),
              std::string::npos);
}

} // namespace
