// Line flows, network totals and the production cost.
#include "ComplexExpect.h"
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

// Buses 1 (swing), 2 and 3 at set voltages; two parallel lines 1 - 2, one
// line 2 - 3 out of service and bus 4 without branches.
std::unique_ptr<Net> FlowCase()
{
    // Buses 2 and 3 get set voltages, so the lines carry flow without any power flow being solved;
    // bus 4 holds 5 MW and 1 Mvar of load but has no branch, so its Flows stay empty.
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1, 30, 10), BusLine(3, 1), BusLine(4, 1, 5, 1)};
    c.gens = {GenLine(1, "'1 '", 35, 11)};
    // The first line's charging of 0.1 splits into 0.05 at each end, the second line has none and
    // is told apart by its circuit '2 ', and the third line's final 0 puts it out of service.
    c.branches = {BranchLine(1, 2, 0.02, 0.2, 0.1), BranchLine(1, 2, 0.04, 0.3, 0, 0, 0, 1, "'2 '"),
                  BranchLine(2, 3, 0.01, 0.1, 0, 0, 0, 0)};
    auto net = ReadNet(c);
    net->Buses()[1].V = {0.97, -0.08};
    net->Buses()[2].V = {0.99, -0.02};
    return net;
}

// Each end's flow is its voltage times the conjugate of the series current plus its own half of
// the charging current; TotalLoss is matched against the series terms |v1 - v2|^2 conj(y) alone,
// so the charging at the two ends stays out of it.
TEST(LineFlows, EachEndCarriesThePiModelFlowAndTheLossesAreSeriesLosses)
{
    auto net = FlowCase();
    net->LineFlows();
    const Complex v1 = PolarToRect(net->Buses()[0].V);
    const Complex v2 = PolarToRect(net->Buses()[1].V);
    Complex loss = 0.0;
    for (int k = 0; k < 2; ++k) {
        // k follows the order of bus 1's branches: index 0 is the charged line and index 1 the
        // second circuit.
        const Complex y = k == 0 ? 1.0 / Complex(0.02, 0.2) : 1.0 / Complex(0.04, 0.3);
        const Complex jb = k == 0 ? Complex(0.0, 0.05) : 0.0;
        const Complex from = net->Buses()[0].Flows[k];
        const Complex to = net->Buses()[1].Flows[k];
        ExpectNear(from, v1 * std::conj(y * (v1 - v2) + jb * v1), "from end");
        ExpectNear(to, v2 * std::conj(y * (v2 - v1) + jb * v2), "to end");
        loss += std::norm(v1 - v2) * std::conj(y);
    }
    ExpectNear(net->TotalLoss(), loss, "total loss");
}

TEST(LineFlows, OutOfServiceBranchesCarryNothing)
{
    auto net = FlowCase();
    net->LineFlows();
    // Flows are indexed like BranchPtrs, so the out-of-service line is the third entry at bus 2
    // and the first at bus 3, and both of its ends read exactly zero.
    EXPECT_EQ(net->Buses()[1].Flows[2], Complex(0.0, 0.0));
    EXPECT_EQ(net->Buses()[2].Flows[0], Complex(0.0, 0.0));
    EXPECT_EQ(net->Buses()[1].Flows.size(), net->Buses()[1].BranchPtrs.size());
}

TEST(LineFlows, TotalsCountEveryBusAndNothingAccumulates)
{
    auto net = FlowCase();
    net->LineFlows();
    // A second call must reproduce the first flows and loss exactly, which it would not if
    // LineFlows added to what an earlier call left.
    const std::vector<Complex> first = net->Buses()[0].Flows;
    const Complex loss = net->TotalLoss();
    net->LineFlows();
    EXPECT_EQ(net->Buses()[0].Flows, first);
    EXPECT_EQ(net->TotalLoss(), loss);
    EXPECT_TRUE(net->Buses()[3].Flows.empty());
    // 30 + 5 MW and 10 + 1 Mvar on the 100 MVA base; bus 4's load counts even though the bus has
    // no branch.
    ExpectNear(net->TotLoad(), Complex(0.35, 0.11), "load of buses 2 and 4");
    ExpectNear(net->TotLoad(), net->Buses()[1].SumLoads() + net->Buses()[3].SumLoads(), "sum");
}

TEST(LineFlows, APhaseShiftTurnsBackTheVoltageOfItsFromBus)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1)};
    // The from bus is 2, with ratio 1.0 and angle 6 degrees; the adjustment line makes it a
    // shifter, and both voltages stay at 1 per unit and angle 0 as read.
    c.branches = {BranchLine(2, 1, 0.0, 0.1, 0, 1.0, 6.0)};
    c.adjustments = {AdjustmentLine(2, 1, 30, -30, 10, 0, 1)};
    auto net = ReadNet(c);
    net->LineFlows();
    // Bus 2 (index 1) is turned back by 6 degrees from both ends.
    const Complex v2 = std::polar(1.0, -DegToRad(6.0));
    const Complex v1 = 1.0;
    const Complex y = 1.0 / Complex(0.0, 0.1);
    ExpectNear(net->Buses()[1].Flows[0], v2 * std::conj(y * (v2 - v1)), "from bus 2");
    ExpectNear(net->Buses()[0].Flows[0], v1 * std::conj(y * (v1 - v2)), "from bus 1");
}

TEST(LineFlows, EachBranchTakesTheAngleOfItsOwnShifter)
{
    // Shifters 2 -> 1 of 6 and 4 degrees and 1 -> 2 of 2 degrees, each a
    // circuit of its own, the last of RATIO 0 (a unity ratio): each circuit
    // turns back its from bus's voltage by its own angle.
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1)};
    c.branches = {BranchLine(2, 1, 0.0, 0.1, 0, 1.0, 6.0, 1, "'1 '"), BranchLine(2, 1, 0.0, 0.2, 0, 1.0, 4.0, 1, "'2 '"),
                  BranchLine(1, 2, 0.0, 0.4, 0, 0.0, 2.0, 1, "'3 '")};
    c.adjustments = {AdjustmentLine(2, 1, 30, -30, 10, 0, 1, "'1 '"), AdjustmentLine(2, 1, 30, -30, 10, 0, 1, "'2 '"),
                     AdjustmentLine(1, 2, 30, -30, 10, 0, 1, "'3 '")};
    auto net = ReadNet(c);
    net->Buses()[1].V = {0.98, -0.05};
    net->LineFlows();
    const Complex v1 = PolarToRect(net->Buses()[0].V);
    const Complex v2 = PolarToRect(net->Buses()[1].V);
    const double x[] = {0.1, 0.2, 0.4};
    const double angle[] = {6.0, 4.0, 2.0};
    for (int b = 0; b < 3; ++b) {
        const Complex y = 1.0 / Complex(0.0, x[b]);
        const bool from2 = b < 2;
        // Each circuit rotates only its own from end, by minus its own angle, so the three
        // circuits see three different shifted voltages.
        const Complex vf = (from2 ? v2 : v1) * std::polar(1.0, -DegToRad(angle[b]));
        const Complex vt = from2 ? v1 : v2;
        const Complex fromFlow = vf * std::conj(y * (vf - vt));
        const Complex toFlow = vt * std::conj(y * (vt - vf));
        // Bus 2 holds the from end of the first two circuits and the to end of the third, and bus
        // 1 holds the reverse.
        ExpectNear(net->Buses()[1].Flows[b], from2 ? fromFlow : toFlow, "from bus 2");
        ExpectNear(net->Buses()[0].Flows[b], from2 ? toFlow : fromFlow, "from bus 1");
    }
}

TEST(ProductionCost, CountsEveryGeneratorOnlyWithSupplyCosts)
{
    RawCase c = TwoBusCase();
    c.gens = {GenLine(1, "'1 '", 50, 0), GenLine(1, "'2 '", 10, 0)};
    auto net = ReadNet(c);
    // Both units run, yet the cost is 0 until a supply has been read.
    EXPECT_EQ(net->ProdCost(), 0.0);
    std::istringstream supply("1,'1 ',0,100,100,20,0.01\n");
    net->ReadSupply(supply);
    // 100 + 20 * 50 + 0.01 * 2500 for the first, 0.2 * 10 on the default curve.
    EXPECT_DOUBLE_EQ(net->ProdCost(), 1125.0 + 2.0);
}

TEST(ProductionCost, LeavesOutGeneratorsOutOfService)
{
    RawCase c = TwoBusCase();
    // The final 0 on the second unit takes it out of service, so only the 1125 of unit '1 '
    // remains and the default curve's 2 is dropped.
    c.gens = {GenLine(1, "'1 '", 50, 0), GenLine(1, "'2 '", 10, 0, 9999, -9999, 9999, -9999, 0)};
    auto net = ReadNet(c);
    std::istringstream supply("1,'1 ',0,100,100,20,0.01\n");
    net->ReadSupply(supply);
    EXPECT_DOUBLE_EQ(net->ProdCost(), 1125.0);
}

}  // namespace
