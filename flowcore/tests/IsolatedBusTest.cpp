// Buses that no branch in service joins to another bus stay out of the AC
// power flows, which solve the rest of the network around them.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

// The two-bus case beside a loaded bus 3 with a shunt and no branch, a
// generator bus 4 whose only branch (with end shunts) is out of service and
// a bus 5 of type 4 without branches.
RawCase IsolatedBusCase()
{
    RawCase c = TwoBusCase();
    c.buses.push_back(BusLine(3, 1, 10, 0, 0, 5, 0.99, -3.0));
    c.buses.push_back(BusLine(4, 2, 0, 0, 0, 0, 1.01, 2.0));
    c.buses.push_back(BusLine(5, 4, 0, 0, 0, 0, 0.98, 1.0));
    c.gens.push_back(GenLine(4, "'1 '", 20, 0, 10, -10));
    c.branches.push_back(BranchLine(2, 4, 0.01, 0.1, 0.02, 0, 0, 0, "'1 '", {0.01, 0.02, 0.03, 0.04}));
    return c;
}

// Bus 2 of the two-bus case solved alone (tolerance 1e-10): |V| and angle
// in radians.
const Complex TwoBusSolution(0.974089445741, DegToRad(-2.830083817739));

void ExpectIsolatedBusesAsRead(const Net& net, const std::string& solver)
{
    struct Held {
        int index, type;
        Complex v;
    };
    for (const Held& h : {Held{2, 1, {0.99, DegToRad(-3.0)}}, Held{3, 2, {1.01, DegToRad(2.0)}},
                          Held{4, 4, {0.98, DegToRad(1.0)}}}) {
        const Bus& bus = net.Buses()[h.index];
        EXPECT_NEAR(bus.V.real(), h.v.real(), 1e-15) << solver << " bus " << bus.I();
        EXPECT_NEAR(bus.V.imag(), h.v.imag(), 1e-15) << solver << " bus " << bus.I();
        EXPECT_EQ(bus.Type, h.type) << solver << " bus " << bus.I();
    }
}

TEST(IsolatedBuses, NewtonRaphsonSolvesTheRestAndLeavesThemAsRead)
{
    auto net = ReadNet(IsolatedBusCase());
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-10;
    const int iterations = net->NewtonRaphson();
    EXPECT_GT(iterations, 0);
    EXPECT_LT(iterations, net->NRMaxIter());
    EXPECT_NEAR(net->GetVolt(2).real(), TwoBusSolution.real(), 1e-8);
    EXPECT_NEAR(net->GetVolt(2).imag(), TwoBusSolution.imag(), 1e-8);
    ExpectIsolatedBusesAsRead(*net, "Newton-Raphson");
    // The branch out of service carries nothing at either end.
    EXPECT_EQ(net->Buses()[3].Flows, std::vector<Complex>{Complex(0.0, 0.0)});
}

// Bus 2 needs its 80 Mvar load, beyond its unit's 20 Mvar, and a solution
// holds it at that limit. Its only branch then goes out of service: the next
// solution starts it, as every isolated bus, under voltage control at its
// VM, and, out of the solve, it is not held.
TEST(IsolatedBuses, ABusHeldAtALimitAndIslandedSinceIsNotHeld)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 2, 0, 80)};
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 0, 0, 20, -20)};
    c.branches = {BranchLine(1, 2, 0.01, 0.1)};
    auto net = ReadNet(c);
    EXPECT_LT(net->NewtonRaphson(), net->NRMaxIter());
    Bus& bus = net->Buses()[1];
    ASSERT_EQ(bus.Type, 5);

    bus.BranchPtrs[0]->ST() = 0;
    ASSERT_TRUE(net->ResetBranches(1));
    ASSERT_TRUE(net->ResetBranches(2));
    EXPECT_LT(net->NewtonRaphson(), net->NRMaxIter());
    EXPECT_FALSE(net->NRFailed());
    EXPECT_EQ(bus.Type, 2);
    EXPECT_EQ(bus.V.real(), bus.VM());
}

TEST(IsolatedBuses, TheirJacobianRowsAndColumnsAreUnitVectors)
{
    auto net = ReadNet(IsolatedBusCase());
    net->MakeJac();
    const std::vector<int>& indx = net->JacIndx();
    const TNT::Array2D<double>& jac = net->Jac();
    ASSERT_EQ(static_cast<int>(indx.size()), jac.dim1());
    int unitRows = 0;
    for (int r = 0; r < jac.dim1(); ++r) {
        if (indx[r] == 1)
            continue;  // bus 2, in the solve
        ++unitRows;
        for (int c = 0; c < jac.dim2(); ++c)
            EXPECT_EQ(jac[r][c], r == c ? 1.0 : 0.0) << r << ", " << c;
        // A column of an isolated bus holds its diagonal alone.
        for (int k = 0; k < jac.dim1(); ++k)
            EXPECT_EQ(jac[k][r], k == r ? 1.0 : 0.0) << k << ", " << r;
    }
    EXPECT_EQ(unitRows, 5);  // P rows of buses 3, 4, 5; Q rows of 3 and 5
}

TEST(IsolatedBuses, GaussSeidelSweepsAroundThem)
{
    auto net = ReadNet(IsolatedBusCase());
    net->GSMaxVmis() = 1e-12;
    EXPECT_LT(net->GaussSeidel(), net->GSMaxIter());
    EXPECT_NEAR(net->GetVolt(2).real(), TwoBusSolution.real(), 1e-8);
    EXPECT_NEAR(net->GetVolt(2).imag(), TwoBusSolution.imag(), 1e-8);
    // The start profile: VM and VA for the generator bus, 1 at 0 for the others.
    EXPECT_EQ(net->GetVolt(3), Complex(1.0, 0.0));
    EXPECT_EQ(net->GetVolt(4), Complex(1.01, DegToRad(2.0)));
    EXPECT_EQ(net->GetVolt(5), Complex(1.0, 0.0));
}

}  // namespace
