// Dense copies of a network too large for a TNT matrix: 65,536 buses make
// n x n (and the Jacobian, and m x (n-1) factors with 32,769 branches) wrap
// TNT's int element count. They are left empty and reported, never formed;
// the DC flow, which needs none of them, still runs.

#include "SolverTestSupport.h"

#include <gtest/gtest.h>

using namespace solvertest;

namespace {

// Bus 1 the swing bus, 32,769 lines from it to buses 2 .. 32,770; the other
// buses stand alone.
std::unique_ptr<Net> WideNetwork()
{
    const int buses = 65536;
    const int lines = 32769;
    std::vector<std::string> busLines{BusLine(1, 3)};
    for (int i = 2; i <= buses; ++i)
        busLines.push_back(BusLine(i, 1, 1.0, 0.0));
    std::vector<std::string> branchLines;
    for (int i = 2; i <= lines + 1; ++i)
        branchLines.push_back(BranchLine(1, i, 0.0, 0.1));
    return NetFromRaw(RawCase(busLines, {GenLine(1, 0)}, branchLines));
}

} // namespace

TEST(SolverDenseSize, MatricesBeyondTheElementCountStayEmpty)
{
    auto net = WideNetwork();
    ASSERT_TRUE(net->Valid);
    ASSERT_EQ(net->Buses.size(), 65536u);
    ASSERT_TRUE(net->MakeGB());
    EXPECT_EQ(net->GetG().num_rows(), 0);
    EXPECT_EQ(net->GetB().num_rows(), 0);

    EXPECT_EQ(net->Df(), 0.0);
    EXPECT_EQ(net->DF.num_rows(), 0);
    // The DC flow needs no factors; the buses standing alone leave it unsolved.
    EXPECT_FALSE(net->DCFlow());
    EXPECT_EQ(net->DCFLOW.num_rows(), 32769);
    EXPECT_EQ(net->DCFLOW[0][0], 0.0);

    EXPECT_FALSE(net->MakeSens());
    EXPECT_EQ(net->GetJac().num_rows(), 0);
    EXPECT_EQ(net->DPlDT.num_rows(), 0);
}
