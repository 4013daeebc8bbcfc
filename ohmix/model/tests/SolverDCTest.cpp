// Distribution factors, DC flow and the sensitivity blocks.

#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace solvertest;

// Each orientation of the single line is solved in turn. Bus 2 draws 50 MW, all of it from swing
// bus 1. The reported flow is signed along the branch's from-to direction as entered, so reversing
// the ends turns 50 into -50.
TEST(SolverDC, LoadOfFiftyMegawattsFlowsFromTheSwingBus)
{
    struct Case {
        const char* what;
        int from, to;
        double flow;
    };
    const Case cases[] = {{"entered from the swing bus", 1, 2, 50.0},
                          {"entered from the load bus", 2, 1, -50.0}};
    for (const Case& c : cases) {
        auto net = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 1, 50, 0)}, {GenLine(1, 0)},
                                      {BranchLine(c.from, c.to, 0.0, 0.1)}));
        // Df returns 1.0 when the factors form; one branch against one non-swing bus gives the 1 x
        // 1 matrix.
        EXPECT_EQ(net->Df(), 1.0);
        ASSERT_EQ(net->DF.num_rows(), 1);
        ASSERT_EQ(net->DF.num_cols(), 1);
        EXPECT_TRUE(net->DCFlow());
        ASSERT_EQ(net->DCFLOW.num_rows(), 1);
        EXPECT_NEAR(net->DCFLOW[0][0], c.flow, 1e-9) << c.what;
        // DFFromBus and DFToBus keep the branch ends in the order they were entered, not sorted by
        // bus number.
        EXPECT_EQ(net->DFFromBus[0][0], c.from);
        EXPECT_EQ(net->DFToBus[0][0], c.to);
    }
}

// Networks the DC model cannot solve to a trusted result, swing bus 1: the
// studies leave zeros and say why in DCError.
TEST(SolverDC, UntrustedDCModelIsRefusedWithItsReason)
{
    // Four of the cases below share these buses: swing bus 1 supplies 50 MW at bus 2 and 10 MW at
    // bus 3.
    const std::vector<std::string> threeBuses{BusLine(1, 3), BusLine(2, 1, 50, 0), BusLine(3, 1, 10, 0)};
    struct Case {
        const char* what;
        std::string raw;
        const char* error;
    };
    // Each expected text is matched only as a prefix of DCError, so the messages that stop at
    // "reciprocal condition " accept whatever estimate follows.
    const Case cases[] = {
        {"X 0", RawCase(threeBuses, {GenLine(1, 0)}, {BranchLine(1, 2, 0.0, 0.1), BranchLine(2, 3, 0.01, 0.0)}),
         "No finite DC susceptance 1/(X t) for the branch from bus 2 to bus 3 (circuit ' 1'): X t = 0"},
        {"X 1e-320", RawCase(threeBuses, {GenLine(1, 0)}, {BranchLine(1, 2, 0.0, 0.1), BranchLine(2, 3, 0.01, 1e-320)}),
         "No finite DC susceptance 1/(X t) for the branch from bus 2 to bus 3 (circuit ' 1'): X t = 9.99989e-321"},
        {"parallel circuits whose susceptances 1/X = 1e308 sum past the largest double",
         RawCase(threeBuses, {GenLine(1, 0)},
                 {BranchLine(1, 2, 0.0, 0.1), BranchLine(2, 3, 0.0, 1e-308, 0.0, "' 1'"),
                  BranchLine(2, 3, 0.0, 1e-308, 0.0, "' 2'")}),
         "No finite DC susceptance sum with the branch from bus 2 to bus 3 (circuit ' 2'): 1/(X t) = 1e+308"},
        {"reactances spanning the doubles: a condition estimate that is not a number",
         RawCase({BusLine(1, 3), BusLine(2, 1), BusLine(3, 1), BusLine(4, 1, 20, 0)}, {GenLine(1, 0)},
                 {BranchLine(1, 2, 0.0, 1e-307), BranchLine(2, 3, 0.0, 1e307), BranchLine(3, 4, 0.0, 1.7e308)}),
         "Singular to working precision: B reduced, reciprocal condition "},
        {"ring whose reactances sum to 0",
         RawCase({BusLine(1, 3), BusLine(2, 1), BusLine(3, 1), BusLine(4, 1, 20, 0)}, {GenLine(1, 0)},
                 {BranchLine(1, 2, 0.0, 0.1), BranchLine(2, 3, 0.0, 0.1), BranchLine(3, 1, 0.0, -0.2),
                  BranchLine(3, 4, 0.0, 0.1)}),
         "Singular to working precision: B reduced, reciprocal condition "},
        {"isolated bus", RawCase(threeBuses, {GenLine(1, 0)}, {BranchLine(1, 2, 0.0, 0.1)}), "Singular B reduced"},
        {"reactances of both signs spanning the doubles: a condition estimate passing, angles past the doubles",
         RawCase({BusLine(1, 3), BusLine(2, 1, 50, 0), BusLine(3, 1, 50, 0), BusLine(4, 1, 50, 0)}, {GenLine(1, 0)},
                 {BranchLine(1, 2, 0.0, 1e-232), BranchLine(1, 3, 0.0, -1e-250), BranchLine(2, 3, 0.0, 1.0),
                  BranchLine(1, 4, 0.0, -1e78), BranchLine(4, 2, 0.0, 1e78)}),
         "Singular to working precision: B reduced, solution not finite"},
    };
    for (const Case& c : cases) {
        auto net = NetFromRaw(c.raw);
        const int m = static_cast<int>(net->BranchMap.size());
        // The swing bus has no angle unknown, so the reduced system has one column fewer than
        // there are buses.
        const int reduced = static_cast<int>(net->Buses.size()) - 1;
        // Df signals the refusal with -1.0, where a solved model gives 1.0.
        EXPECT_EQ(net->Df(), -1.0) << c.what;
        // rfind from position 0 returns 0 only when DCError begins with the expected text.
        EXPECT_EQ(net->DCError.rfind(c.error, 0), 0u) << c.what << ": " << net->DCError;
        // m x (n-1) zeros, so the DC flow multiplies matching sizes.
        ASSERT_EQ(net->DF.num_rows(), m) << c.what;
        ASSERT_EQ(net->DF.num_cols(), reduced) << c.what;
        for (int k = 0; k < m; ++k)
            for (int i = 0; i < reduced; ++i)
                EXPECT_EQ(net->DF[k][i], 0.0) << c.what;
        // Clearing the message first shows that DCFlow writes the same reason itself rather than
        // leaving the one from Df.
        net->DCError.clear();
        EXPECT_FALSE(net->DCFlow()) << c.what;
        EXPECT_EQ(net->DCError.rfind(c.error, 0), 0u) << c.what << ": " << net->DCError;
        // Even when refused, DCFLOW keeps one zero row per branch.
        ASSERT_EQ(net->DCFLOW.num_rows(), m) << c.what;
        for (int k = 0; k < m; ++k)
            EXPECT_EQ(net->DCFLOW[k][0], 0.0) << c.what;
    }
}

// The third branch is entered with status 0, and its row stays in every result. The three
// in-service lines, each of reactance 0.1, split the loads as 43.33 MW on (1,2), 36.67 MW on (1,3)
// ' 2' and -6.67 MW on (2,3).
TEST(SolverDC, OutOfServiceBranchKeepsAZeroRow)
{
    auto net = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 1, 50, 0), BusLine(3, 1, 30, 0)},
                                  {GenLine(1, 0)},
                                  {BranchLine(1, 2, 0.0, 0.1), BranchLine(2, 3, 0.0, 0.1),
                                   BranchLine(1, 3, 0.0, 0.2, 0.0, "' 1'", 0),
                                   BranchLine(1, 3, 0.0, 0.1, 0.0, "' 2'")}));
    ASSERT_EQ(net->Df(), 1.0);
    net->DCFlow();
    ASSERT_EQ(net->DCFLOW.num_rows(), 4);
    // Key order: (1,2), (1,3) ' 1' out of service, (1,3) ' 2', (2,3).
    EXPECT_EQ(net->DCFLOW[1][0], 0.0);
    EXPECT_EQ(net->DF[1][0], 0.0);
    EXPECT_EQ(net->DF[1][1], 0.0);
    // DFFromBus and DFToBus hold a single row with one column per branch; the out-of-service
    // branch's ends read 0 there.
    EXPECT_EQ(net->DFFromBus[0][1], 0.0);
    EXPECT_EQ(net->DFToBus[0][1], 0.0);
    // Two equal paths from the swing bus carry the 80 MW between them; the
    // flows into each bus balance its load.
    EXPECT_NEAR(net->DCFLOW[0][0] + net->DCFLOW[2][0], 80.0, 1e-9);
    // At bus 2, what (1,2) brings in less what (2,3) carries on equals the 50 MW load: 43.33 -
    // (-6.67).
    EXPECT_NEAR(net->DCFLOW[0][0] - net->DCFLOW[3][0], 50.0, 1e-9);
    EXPECT_NEAR(net->DCFLOW[2][0] + net->DCFLOW[3][0], 30.0, 1e-9);
}

// The sensitivity matrices are copied out of the Newton-Raphson Jacobian. Its first n-1 rows and
// columns are the angles, and the rows and columns after them are the PQ-bus magnitudes.
TEST(SolverDC, SensitivitiesAreBlocksOfTheJacobian)
{
    std::ifstream in(SharedData("ieee14.raw"));
    Net net;
    net.ReadRaw(in);
    EXPECT_TRUE(net.MakeSens());
    const int angles = static_cast<int>(net.Buses.size()) - 1;
    const int nPV = static_cast<int>(net.PVIndx.size());
    const int nPQ = static_cast<int>(net.PQIndx.size());
    ASSERT_EQ(net.DPgDT.num_rows(), nPV);
    ASSERT_EQ(net.DPgDT.num_cols(), angles);
    ASSERT_EQ(net.DPgDVl.num_cols(), nPQ);
    ASSERT_EQ(net.DQlDVl.num_rows(), nPQ);
    ASSERT_EQ(net.DQlDVl.num_cols(), nPQ);
    // Entries of PVIndx and PQIndx are one more than the bus's angle row in the Jacobian, hence
    // the -1. Magnitude columns start after all the angle columns.
    for (int i = 0; i < nPV; ++i)
        for (int j = 0; j < angles; ++j)
            EXPECT_EQ(net.DPgDT[i][j], net.GetJac()[net.PVIndx[i] - 1][j]);
    for (int i = 0; i < nPQ; ++i)
        for (int j = 0; j < nPQ; ++j) {
            EXPECT_EQ(net.DPlDVl[i][j], net.GetJac()[net.PQIndx[i] - 1][angles + j]);
            EXPECT_EQ(net.DQlDVl[i][j], net.GetJac()[angles + i][angles + j]);
            EXPECT_EQ(net.DQlDT[i][j], net.GetJac()[angles + i][j]);
        }

    // Without PV buses the generator blocks have no rows.
    auto loads = NetFromRaw(TwoBusCase());
    // TwoBusCase has only a swing bus and a load bus, so it gives one PQ row and no PV row.
    loads->MakeSens();
    EXPECT_EQ(loads->DPgDT.num_rows(), 0);
    EXPECT_EQ(loads->DPgDVl.num_rows(), 0);
    EXPECT_EQ(loads->DPlDT.num_rows(), 1);
}

// The lossless DC model of dc-fixture.raw as worked out by hand: the line's
// charging, the resistances and the shunt's susceptance take no part, the
// transformer's ratio divides its susceptance, the shifter turns its flow
// and the shunt's conductance draws 10 MW. The flows balance every bus.
TEST(SolverDC, FixtureFlowsAndFactorsAsWorkedByHand)
{
    std::ifstream in(SharedData("dc-fixture.raw"));
    Net net;
    net.ReadRaw(in);
    ASSERT_TRUE(net.Valid);
    // DCFlow is called here before Df, so the flow does not depend on the factors having been
    // formed first.
    ASSERT_TRUE(net.DCFlow());
    // Key order: (1,2), (1,3), (2,3).
    ASSERT_EQ(net.DCFLOW.num_rows(), 3);
    EXPECT_NEAR(net.DCFLOW[0][0], 67.5, 1e-9);
    EXPECT_NEAR(net.DCFLOW[1][0], 22.5, 1e-9);
    EXPECT_NEAR(net.DCFLOW[2][0], 17.5, 1e-9);
    EXPECT_NEAR(net.DCFLOW[0][0] - net.DCFLOW[2][0], 50.0, 1e-9);
    // Bus 3 takes its 30 MW load plus the 10 MW drawn by the shunt's conductance.
    EXPECT_NEAR(net.DCFLOW[1][0] + net.DCFLOW[2][0], 30.0 + 10.0, 1e-9);
    ASSERT_EQ(net.Df(), 1.0);
    // Rows follow the branch key order; columns are the non-swing buses 2 and 3.
    const double factors[3][2] = {{0.75, 0.125}, {0.25, 0.875}, {-0.25, 0.125}};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(net.DF[k][c], factors[k][c], 1e-12) << k << ", " << c;
}
