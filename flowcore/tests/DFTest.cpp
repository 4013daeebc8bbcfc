// Distribution factors and the DC power flow.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

using namespace flowcore_test;

namespace {

// Bus 1 swing, bus 2 of the given type and load, joined by R 0, X 0.1.
RawCase TwoBusDC(int from, int to, int type2, double load2)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, type2, load2)};
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    c.branches = {BranchLine(from, to, 0.0, 0.1)};
    return c;
}

TEST(DFTest, TwoBusFactorsAndFlows)
{
    struct Case {
        const char* what;
        int from, to;
        bool generator; // 50 MW generated at bus 2 instead of 50 MW load
        double factor, flowMW;
    } cases[] = {
        {"load, branch 1-2", 1, 2, false, 1.0, 50.0},
        {"load, branch 2-1", 2, 1, false, -1.0, -50.0},
        {"generation, branch 1-2", 1, 2, true, 1.0, -50.0},
    };
    for (const Case& c : cases) {
        RawCase raw = TwoBusDC(c.from, c.to, c.generator ? 2 : 1, c.generator ? 0.0 : 50.0);
        if (c.generator)
            raw.gens.push_back(GenLine(2, "'1 '", 50, 0));
        auto net = ReadNet(raw);
        EXPECT_TRUE(net->DCFlow()) << c.what;
        ASSERT_EQ(net->DF().dim1(), 1) << c.what;
        ASSERT_EQ(net->DF().dim2(), 1) << c.what;
        EXPECT_NEAR(net->DF()[0][0], c.factor, 1e-12) << c.what;
        ASSERT_EQ(net->DCFLOW().dim1(), 1) << c.what;
        ASSERT_EQ(net->DCFLOW().dim2(), 3) << c.what;
        EXPECT_EQ(net->DCFLOW()[0][0], c.from) << c.what;
        EXPECT_EQ(net->DCFLOW()[0][1], c.to) << c.what;
        EXPECT_NEAR(net->DCFLOW()[0][2], c.flowMW, 1e-9) << c.what;
    }
}

TEST(DFTest, ParallelBranchesShareAndOutOfServiceRowsAreZero)
{
    RawCase raw = TwoBusDC(1, 2, 1, 50.0);
    raw.branches.push_back(BranchLine(1, 2, 0.0, 0.1, 0.0, 0.0, 0.0, 1, "'2 '"));
    raw.branches.push_back(BranchLine(1, 2, 0.0, 0.1, 0.0, 0.0, 0.0, 0, "'3 '"));
    auto net = ReadNet(raw);
    ASSERT_TRUE(net->DCFlow());
    ASSERT_EQ(net->DF().dim1(), 3);
    EXPECT_NEAR(net->DF()[0][0], 0.5, 1e-12);
    EXPECT_NEAR(net->DF()[1][0], 0.5, 1e-12);
    EXPECT_EQ(net->DF()[2][0], 0.0);
    EXPECT_NEAR(net->DCFLOW()[0][2], 25.0, 1e-9);
    EXPECT_NEAR(net->DCFLOW()[1][2], 25.0, 1e-9);
    EXPECT_EQ(net->DCFLOW()[2][2], 0.0);
}

// Networks the DC model cannot solve to a trusted result, swing bus 1: Df,
// DCFlow and the DC optimal power flows return false (-1) and tell the host
// why on the standard error stream.
struct Untrusted {
    const char* what;
    RawCase raw;
    const char* error;
};

std::vector<Untrusted> UntrustedCases()
{
    RawCase zeroX = TwoBusDC(1, 2, 1, 50.0);
    zeroX.buses.push_back(BusLine(3, 1, 10.0));
    RawCase tinyX = zeroX, isolated = zeroX;
    zeroX.branches.push_back(BranchLine(2, 3, 0.01, 0.0));
    tinyX.branches.push_back(BranchLine(2, 3, 0.01, 1e-320));
    isolated.branches.push_back(BranchLine(2, 3, 0.0, 0.1, 0.0, 0.0, 0.0, 0));
    RawCase ring;
    ring.buses = {BusLine(1, 3), BusLine(2, 1), BusLine(3, 1), BusLine(4, 1, 20.0)};
    ring.gens = {GenLine(1, "'1 '", 0, 0)};
    ring.branches = {BranchLine(1, 2, 0.0, 0.1), BranchLine(2, 3, 0.0, 0.1), BranchLine(3, 1, 0.0, -0.2),
                     BranchLine(3, 4, 0.0, 0.1)};
    return {
        {"X 0", zeroX, "No finite DC susceptance 1/(X t) for the branch from bus 2 to bus 3 (circuit '1 '): X t = 0\n"},
        {"X 1e-320", tinyX,
         "No finite DC susceptance 1/(X t) for the branch from bus 2 to bus 3 (circuit '1 '): X t = 9.99989e-321\n"},
        {"ring whose reactances sum to 0", ring, "Singular to working precision: B reduced, reciprocal condition "},
        {"isolated bus", isolated, "Singular B reduced\n"},
    };
}

TEST(DFTest, UntrustedDCModelIsRefusedWithItsReason)
{
    for (const Untrusted& c : UntrustedCases()) {
        auto net = ReadNet(c.raw);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(net->Df()) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr().rfind(c.error, 0), 0u) << c.what;
        EXPECT_EQ(net->DF().dim1(), 0) << c.what;
        const std::complex<double> swing = net->Buses()[0].V;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(net->DCFlow()) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr().rfind(c.error, 0), 0u) << c.what;
        EXPECT_EQ(net->DCFLOW().dim1(), 0) << c.what;
        EXPECT_EQ(net->DF().dim1(), 0) << c.what;
        EXPECT_EQ(net->Buses()[0].V, swing) << c.what << ": no power flow ran";
    }
}

TEST(DFTest, OptimalPowerFlowRefusesABranchWithoutAFiniteSusceptance)
{
    for (const Untrusted& c : UntrustedCases()) {
        if (std::string(c.error).rfind("No finite", 0) != 0)
            continue;
        auto net = ReadNet(c.raw);
        for (double (Net::*opf)() : {&Net::DCOPF, &Net::DCOPFFlexD, &Net::DCOPFFlexGD}) {
            testing::internal::CaptureStderr();
            testing::internal::CaptureStdout();
            EXPECT_EQ((net.get()->*opf)(), -1.0) << c.what;
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(testing::internal::GetCapturedStderr().rfind(c.error, 0), 0u) << c.what;
        }
    }
}

TEST(DFTest, Ieee14FlowsAreTheDCEstimateWhileVoltagesAreSolved)
{
    auto net = ReadIeee14();
    ASSERT_TRUE(net->DCFlow());
    EXPECT_EQ(net->DF().dim1(), 20);
    EXPECT_EQ(net->DF().dim2(), 13);
    ASSERT_EQ(net->DCFLOW().dim1(), 20);
    EXPECT_EQ(net->DCFLOW()[0][0], 1.0);
    EXPECT_EQ(net->DCFLOW()[0][1], 2.0);
    // The lossless DC flow of branch 1-2, as an established tool's DC power
    // flow gives it (the AC flow is 156.9 MW).
    EXPECT_NEAR(net->DCFLOW()[0][2], 147.8386, 1e-3);
    for (const BusSolution& s : Ieee14Solution()) {
        const std::complex<double> v = net->GetVolt(s.bus);
        EXPECT_NEAR(v.real(), s.vm, 1e-3) << s.bus;
        EXPECT_NEAR(RadToDeg(v.imag()), s.va, 0.05) << s.bus;
    }
}

} // namespace

namespace {

// The lossless DC model of dc-fixture.raw as worked out by hand: the line's
// charging, the resistances and the shunt's susceptance take no part, the
// transformer's ratio divides its susceptance, the shifter turns its flow
// and the shunt's conductance draws 10 MW. The flows balance every bus, and
// the factors read after DCFlow are those of Df.
TEST(DFTest, FixtureFlowsAndFactorsAsWorkedByHand)
{
    std::string file = TestDataFile("dc-fixture.raw");
    Net net(file);
    ASSERT_EQ(net.Buses().size(), 3u);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(net.DCFlow());
    testing::internal::GetCapturedStdout();
    // File order: 1-2, 2-3, 1-3.
    const TNT::Array2D<double>& flows = net.DCFLOW();
    ASSERT_EQ(flows.dim1(), 3);
    EXPECT_NEAR(flows[0][2], 67.5, 1e-9);
    EXPECT_NEAR(flows[1][2], 17.5, 1e-9);
    EXPECT_NEAR(flows[2][2], 22.5, 1e-9);
    EXPECT_NEAR(flows[0][2] - flows[1][2], 50.0, 1e-9);
    EXPECT_NEAR(flows[1][2] + flows[2][2], 30.0 + 10.0, 1e-9);
    const double factors[3][2] = {{0.75, 0.125}, {-0.25, 0.125}, {0.25, 0.875}};
    for (bool formedByDf : {false, true}) {
        if (formedByDf) {
            ASSERT_TRUE(net.Df());
        }
        ASSERT_EQ(net.DF().dim1(), 3);
        ASSERT_EQ(net.DF().dim2(), 2);
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 2; ++c)
                EXPECT_NEAR(net.DF()[k][c], factors[k][c], 1e-12) << k << ", " << c << ", " << formedByDf;
    }
}

} // namespace
