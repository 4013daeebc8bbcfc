// Newton-Raphson power flow, its pieces and the result accessors.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

void ExpectIeee14Solution(Net& net, double tolerance)
{
    const std::vector<BusSolution> solution = Ieee14Solution();
    ASSERT_EQ(solution.size(), 14u);
    for (const BusSolution& row : solution) {
        const Complex v = net.GetVolt(row.bus);
        EXPECT_NEAR(v.real(), row.vm, tolerance) << "bus " << row.bus;
        EXPECT_NEAR(RadToDeg(v.imag()), row.va, tolerance) << "bus " << row.bus;
    }
}

// Three buses on a base of 16.67 MVA times scale whose powers (loads, fixed
// shunt, generation and reactive limits) are those of the 16.67 MVA case
// times scale. A case on base B with powers P is the per-unit problem of one
// on base 2B with powers 2P.
RawCase ThreeBusesScaled(double scale)
{
    RawCase c;
    c.base = 16.67 * scale;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.0), BusLine(2, 2, 0, 0, 0, 0, 1.0),
               BusLine(3, 1, 15 * scale, 5 * scale, 2 * scale, 3 * scale)};
    c.gens = {GenLine(1, "'1 '", 0, 0, 9999 * scale, -9999 * scale),
              GenLine(2, "'1 '", 8 * scale, 0, 9999 * scale, -9999 * scale)};
    c.branches = {BranchLine(1, 2, 0.02, 0.06, 0.03), BranchLine(1, 3, 0.08, 0.24, 0.025),
                  BranchLine(2, 3, 0.06, 0.18, 0.02)};
    return c;
}

TEST(NewtonRaphson, ReproducesTheIeee14Solution)
{
    auto net = ReadIeee14();
    net->NRMaxPMis() = 1e-8;
    net->NRMaxQMis() = 1e-8;
    const int iterations = net->NewtonRaphson();
    EXPECT_GT(iterations, 0);
    EXPECT_LT(iterations, net->NRMaxIter());
    ExpectIeee14Solution(*net, 1e-5);
    // Generator buses hold their scheduled magnitude and stay type 2.
    EXPECT_DOUBLE_EQ(net->GetVolt(2).real(), 1.045);
    EXPECT_EQ(net->Buses()[1].Type, 2);
    // The swing bus's generation and the reactive output of bus 2, in MW/Mvar.
    EXPECT_NEAR(net->GetGen(1, "'1 '").real(), 232.39, 0.01);
    EXPECT_NEAR(net->GetGen(2, "'1 '").real(), 40.0, 1e-9);
    EXPECT_NEAR(net->GetGen(2, "'1 '").imag(), 43.56, 0.01);

    // A second solution starts from the first and has nothing left to do.
    EXPECT_EQ(net->NewtonRaphson(), 0);
    ExpectIeee14Solution(*net, 1e-5);
}

TEST(NewtonRaphson, WithinToleranceOrWithoutIterationsItStillSharesAndFlows)
{
    for (bool limitZero : {false, true}) {
        auto net = ReadNet(TwoBusCase());
        if (limitZero)
            net->NRMaxIter() = 0;
        else
            net->NRMaxPMis() = net->NRMaxQMis() = 10.0;
        EXPECT_EQ(net->NewtonRaphson(), 0);
        const Bus& swing = net->Buses()[0];
        EXPECT_EQ(swing.Flows.size(), 1u);
        const Complex injection = net->NetInj(0);
        EXPECT_NEAR(swing.GenPtrs[0]->Output.real(), injection.real(), 1e-12);
        EXPECT_NEAR(swing.GenSum.imag(), injection.imag(), 1e-12);
    }
}

TEST(NewtonRaphson, SingleBusNetworkHasNothingToSolve)
{
    RawCase c;
    c.buses = {BusLine(1, 3, 10, 5)};
    auto net = ReadNet(c);
    EXPECT_TRUE(net->JacIndx().empty());
    EXPECT_EQ(net->Jac().dim1(), 0);
    EXPECT_EQ(net->NewtonRaphson(), 0);
}

TEST(NewtonRaphson, ReactiveLimitHoldsTheBusAndAddsItsUnknown)
{
    // Bus 3's generator needs 23.4 Mvar; its upper limit is cut to 10.
    std::string text = Ieee14Text();
    const std::string limits = "    23.400,    40.000,";
    ASSERT_NE(text.find(limits), std::string::npos);
    text.replace(text.find(limits), limits.size(), "    23.400,    10.000,");
    std::istringstream in(text);
    Net net(in);
    net.NewtonRaphson();
    const Bus& bus3 = net.Buses()[2];
    EXPECT_EQ(bus3.Type, 5);
    EXPECT_NEAR(bus3.GenSum.imag(), 0.1, 1e-6);
    EXPECT_LT(bus3.V.real(), 1.01);
    EXPECT_NEAR(net.GetGen(3, "'1 '").imag(), 10.0, 1e-4);
    EXPECT_EQ(std::count(net.JacIndx().begin(), net.JacIndx().end(), 2), 2);

    // Raising the limit again: the next solution starts it as type 2 and
    // it stays there at its scheduled magnitude.
    net.Buses()[2].GenPtrs[0]->QT() = 40.0;
    net.Buses()[2].SumGens();
    net.NewtonRaphson();
    EXPECT_EQ(net.Buses()[2].Type, 2);
    EXPECT_DOUBLE_EQ(net.GetVolt(3).real(), 1.01);
}

// Swing bus 1 and two generator buses without load: bus 3 held at 1.03 pu
// pushes reactive power into bus 2 (set point 1.008 pu), whose generator can
// absorb only 0.8 Mvar. Switching the limits inside every iteration made bus
// 2 alternate between its limits and voltage control without end.
RawCase LowerLimitCase()
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 2, 0, 0, 0, 0, 1.008), BusLine(3, 2, 0, 0, 0, 0, 1.03)};
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 41, 0, 50, -0.8), GenLine(3, "'1 '", 35, 0, 44, -2.1)};
    c.branches = {BranchLine(1, 2, 0.031, 0.168, 0.02), BranchLine(2, 3, 0.0224, 0.0705, 0.02),
                  BranchLine(3, 1, 0.0224, 0.189, 0.02)};
    return c;
}

TEST(NewtonRaphson, ReactiveLimitsSettleBetweenRounds)
{
    auto net = ReadNet(LowerLimitCase());
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-10;
    const int iterations = net->NewtonRaphson();
    EXPECT_LT(iterations, net->NRMaxIter());
    const Bus& bus2 = net->Buses()[1];
    EXPECT_EQ(bus2.Type, 6);
    EXPECT_NEAR(net->GetGen(2, "'1 '").imag(), -0.8, 1e-6);
    EXPECT_GT(bus2.V.real(), 1.008);  // still above its set point: it stays held
    EXPECT_EQ(net->Buses()[2].Type, 2);
    EXPECT_DOUBLE_EQ(net->GetVolt(3).real(), 1.03);
    // The solution balances bus 2 at its limit.
    EXPECT_NEAR(net->NetInj(1).real(), 0.41, 1e-9);
    EXPECT_NEAR(net->NetInj(1).imag(), -0.008, 1e-9);

    // The iteration limit bounds the rounds together.
    for (int limit : {iterations, iterations - 1}) {
        auto limited = ReadNet(LowerLimitCase());
        limited->NRMaxPMis() = limited->NRMaxQMis() = 1e-10;
        limited->NRMaxIter() = limit;
        EXPECT_EQ(limited->NewtonRaphson(), limit);
    }
}

// The Jacobian read after a solve of several rounds is that of its last
// iteration, in the layout of the last round's bus types (bus 2 held, with a
// magnitude unknown). A twin stopped one iteration short stands where that
// iteration assembled; MakeJac forms its Jacobian there.
TEST(NewtonRaphson, JacobianAfterLimitRoundsIsTheLastIterations)
{
    auto solved = ReadNet(LowerLimitCase());
    solved->NRMaxPMis() = solved->NRMaxQMis() = 1e-10;
    const int iterations = solved->NewtonRaphson();
    ASSERT_EQ(solved->Buses()[1].Type, 6);

    auto twin = ReadNet(LowerLimitCase());
    twin->NRMaxPMis() = twin->NRMaxQMis() = 1e-10;
    twin->NRMaxIter() = iterations - 1;
    twin->NewtonRaphson();
    ASSERT_EQ(twin->Buses()[1].Type, 6);
    twin->MakeJac();
    const TNT::Array2D<double>& expected = twin->Jac();

    const TNT::Array2D<double>& jac = solved->Jac();
    ASSERT_EQ(jac.dim1(), 2 + 1);
    ASSERT_EQ(jac.dim1(), expected.dim1());
    for (int r = 0; r < jac.dim1(); ++r)
        for (int c = 0; c < jac.dim2(); ++c)
            ASSERT_EQ(jac[r][c], expected[r][c]) << r << ", " << c;
}

TEST(NewtonRaphson, HeldBusReturnsWhenItsVoltagePassesTheSetPoint)
{
    // Buses 2 (1.0 pu, -10..50 Mvar) and 3 (1.03 pu, -50..20 Mvar) between
    // the swing bus and a load. Both voltage-controlled, bus 3 would push
    // 58.6 Mvar and bus 2 absorb 31.9: both are held. Bus 3 at 20 Mvar then
    // lets bus 2's voltage fall below 1.0 pu at -10 Mvar, so bus 2 returns to
    // voltage control, which it keeps at -7.1 Mvar.
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 2, 0, 0, 0, 0, 1.0), BusLine(3, 2, 0, 0, 0, 0, 1.03), BusLine(4, 1, 60, 20)};
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 20, 0, 50, -10), GenLine(3, "'1 '", 20, 0, 20, -50)};
    c.branches = {BranchLine(1, 2, 0.01, 0.1), BranchLine(2, 3, 0.01, 0.1), BranchLine(3, 4, 0.01, 0.1),
                  BranchLine(4, 1, 0.01, 0.1)};
    auto net = ReadNet(c);
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-10;
    EXPECT_LT(net->NewtonRaphson(), net->NRMaxIter());
    EXPECT_EQ(net->Buses()[1].Type, 2);
    EXPECT_DOUBLE_EQ(net->GetVolt(2).real(), 1.0);
    EXPECT_NEAR(net->GetGen(2, "'1 '").imag(), -7.12, 0.01);
    EXPECT_EQ(net->Buses()[2].Type, 5);
    EXPECT_NEAR(net->GetGen(3, "'1 '").imag(), 20.0, 1e-6);
    EXPECT_LT(net->GetVolt(3).real(), 1.03);
}

TEST(NewtonRaphson, LimitsThatDoNotSettleAreReportedAndTheLastRoundKept)
{
    // Four generator buses of tight limits around a ring with a chord: three
    // held at their upper limits all pass their set points together and
    // return, which sends them back to their limits, round after round.
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 2, 0, 0, 0, 0, 1.027), BusLine(3, 2, 0, 0, 0, 0, 0.9812),
               BusLine(4, 2, 0, 0, 0, 0, 1.0088), BusLine(5, 2, 0, 0, 0, 0, 1.0277)};
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 17.93, 0, 31.87, -17.7),
              GenLine(3, "'1 '", 57.43, 0, 35.07, -25.42), GenLine(4, "'1 '", 35.58, 0, 36.97, -38.06),
              GenLine(5, "'1 '", 13.05, 0, 19.03, -18.11)};
    c.branches = {BranchLine(1, 2, 0.0073, 0.1127), BranchLine(2, 3, 0.0199, 0.0727), BranchLine(3, 4, 0.0155, 0.0335),
                  BranchLine(4, 5, 0.0152, 0.086), BranchLine(5, 1, 0.01, 0.1), BranchLine(2, 4, 0.01, 0.1412)};
    auto net = ReadNet(c);
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-8;
    net->NRMaxIter() = 500;
    testing::internal::CaptureStderr();
    const int iterations = net->NewtonRaphson();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Reactive limits have not settled after 20 rounds; the last round is kept.\n");
    EXPECT_LT(iterations, net->NRMaxIter());
    // The last round is solved: every bus meets its scheduled active power.
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(net->NetInj(i).real(), net->Buses()[i].GenSum.real(), 1e-7) << i;
}

TEST(NewtonRaphson, CheckQLimitsMovesBetweenTypes)
{
    auto net = ReadIeee14();
    Bus& bus2 = net->Buses()[1];
    net->NetInj();
    struct Case {
        double qMin, qMax;
        int type;
    };
    for (const Case& c : {Case{-10, -5, 5}, Case{5, 10, 6}, Case{-10, 10, 2}}) {
        bus2.QMinSum = c.qMin;
        bus2.QMaxSum = c.qMax;
        bus2.V.real(0.9);
        EXPECT_EQ(net->CheckQLimits(1), c.type);
        EXPECT_EQ(bus2.Type, c.type);
        EXPECT_DOUBLE_EQ(bus2.V.real(), c.type == 2 ? 1.045 : 0.9);
    }
    EXPECT_EQ(net->CheckQLimits(3), 1);  // a load bus is left alone
    EXPECT_EQ(net->CheckQLimits(0), 3);
    EXPECT_EQ(net->CheckQLimits(99), 0);
    net->ResetTypes();
    EXPECT_EQ(bus2.Type, 2);
}

// A reactive need that is not a number (a load's) moves no bus: the check
// reports 0 and every type stays, a held one too.
TEST(NewtonRaphson, CheckQLimitsLeavesTheTypeAtANaNNeed)
{
    for (int type : {2, 5, 6}) {
        auto net = ReadIeee14();
        Bus& bus2 = net->Buses()[1];
        ASSERT_FALSE(bus2.LoadPtrs.empty());
        bus2.LoadPtrs[0]->SP.imag(std::numeric_limits<double>::quiet_NaN());
        net->NetInj();
        bus2.Type = type;
        EXPECT_EQ(net->CheckQLimits(1), 0) << type;
        EXPECT_EQ(bus2.Type, type);
        EXPECT_EQ(net->CheckQLimits(), 0) << type;
        EXPECT_EQ(bus2.Type, type);
    }
}

TEST(OutOfServiceGenerators, ChangeNothing)
{
    // Beside the generators of a voltage-controlled bus (3), a load bus (4)
    // and the swing bus (1): large outputs and limits, out of service.
    std::string text = Ieee14Text();
    const std::string generatorEnd = "0 / END OF GENERATOR DATA";
    ASSERT_NE(text.find(generatorEnd), std::string::npos);
    for (int bus : {1, 3, 4})
        text.insert(text.find(generatorEnd), GenLine(bus, "'9 '", 500, 80, 999, 900, 999, 0, 0) + "\n");
    std::istringstream in(text);
    Net net(in);
    net.NRMaxPMis() = net.NRMaxQMis() = 1e-8;
    EXPECT_LT(net.NewtonRaphson(), net.NRMaxIter());
    ExpectIeee14Solution(net, 1e-5);
    EXPECT_EQ(net.Buses()[2].Type, 2);
    EXPECT_NEAR(net.GetGen(1, "'1 '").real(), 232.39, 0.01);
    EXPECT_NEAR(net.GetGen(3, "'1 '").imag(), 25.07, 0.01);
    // Their own outputs stay as read.
    EXPECT_EQ(net.GetGen(4, "'9 '").real(), 500.0);
}

TEST(OutOfServiceGenerators, LeaveTheirBusWithoutVoltageControl)
{
    // Bus 2 scheduled at 0.95 pu, its only generator out of service: it
    // solves like a load bus without generator, in as many iterations,
    // although its voltage ends above the set point (its limits are both 0:
    // it is held at them from the start and never returns).
    struct Solved {
        std::unique_ptr<Net> net;
        int iterations;
    };
    const auto solve = [](int type, const std::vector<std::string>& gens) {
        RawCase c;
        c.buses = {BusLine(1, 3), BusLine(2, type, 0, 0, 0, 0, 0.95), BusLine(3, 1, 80, 30)};
        c.gens = gens;
        c.branches = {BranchLine(1, 2, 0.01, 0.1), BranchLine(2, 3, 0.01, 0.1), BranchLine(1, 3, 0.02, 0.2)};
        Solved solved{ReadNet(c), 0};
        solved.net->NRMaxPMis() = solved.net->NRMaxQMis() = 1e-10;
        solved.iterations = solved.net->NewtonRaphson();
        EXPECT_LT(solved.iterations, solved.net->NRMaxIter());
        return solved;
    };
    const Solved outOfService = solve(2, {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 30, 0, 50, -50, 100, 0, 0)});
    const Solved loadBus = solve(1, {GenLine(1, "'1 '", 0, 0)});
    EXPECT_EQ(outOfService.iterations, loadBus.iterations);
    for (int bus : {2, 3}) {
        EXPECT_NEAR(outOfService.net->GetVolt(bus).real(), loadBus.net->GetVolt(bus).real(), 1e-9) << bus;
        EXPECT_NEAR(outOfService.net->GetVolt(bus).imag(), loadBus.net->GetVolt(bus).imag(), 1e-9) << bus;
    }
    EXPECT_GT(outOfService.net->GetVolt(2).real(), 0.95);
    EXPECT_EQ(outOfService.net->Buses()[1].GenSum, Complex(0.0, 0.0));
}

TEST(NewtonRaphson, FailuresReturnTheIterationLimit)
{
    // A load that is not a number stops the solution before its first
    // correction: the voltages stay as they were.
    auto nanLoad = ReadIeee14();
    nanLoad->Loads()[3].SP = {std::numeric_limits<double>::quiet_NaN(), 0.0};
    const Complex start = nanLoad->GetVolt(14);
    EXPECT_EQ(nanLoad->NewtonRaphson(), nanLoad->NRMaxIter());
    EXPECT_TRUE(nanLoad->NRFailed());
    EXPECT_EQ(nanLoad->GetVolt(14), start);

    // A loaded island that the swing bus does not reach makes the Jacobian
    // singular; the voltages stay as they were.
    RawCase c = TwoBusCase();
    c.buses.push_back(BusLine(3, 1, 10, 0));
    c.buses.push_back(BusLine(4, 1));
    c.branches.push_back(BranchLine(3, 4, 0.01, 0.1));
    auto singular = ReadNet(c);
    singular->NRMaxIter() = 20;
    EXPECT_EQ(singular->NewtonRaphson(), 20);
    EXPECT_EQ(singular->GetVolt(3), Complex(1.0, 0.0));
    EXPECT_TRUE(std::isfinite(singular->GetVolt(2).real()));
}

// A load of 1e200 MW: the first correction sends the voltages towards
// 1e196 and the mismatches overflow. The run fails, which a host tells from
// the iteration limit, and the voltages, generation and flows stay.
TEST(NewtonRaphson, ADivergedSolutionFailsAndLeavesTheNetworkAsItWas)
{
    RawCase c = TwoBusCase();
    c.buses[1] = BusLine(2, 1, 1e200, 20);
    c.buses.push_back(BusLine(3, 2, 10, 5, 0, 0, 1.02));
    c.gens.push_back(GenLine(3, "'1 '", 20, 0, 30, -30));
    c.branches.push_back(BranchLine(2, 3, 0.01, 0.1));
    auto net = ReadNet(c);
    const auto state = [&net] {
        std::vector<Complex> values;
        for (const Bus& bus : net->Buses())
            values.insert(values.end(), {bus.V, bus.GenSum});
        for (const Generator& gen : net->Gens())
            values.push_back(gen.Output);
        values.push_back(net->TotalLoss());
        return values;
    };
    const std::vector<Complex> before = state();
    EXPECT_EQ(net->NewtonRaphson(), net->NRMaxIter());
    EXPECT_TRUE(net->NRFailed());
    EXPECT_FALSE(net->NRConverged());
    EXPECT_EQ(state(), before);
    for (const Bus& bus : net->Buses())
        EXPECT_TRUE(bus.Flows.empty());

    auto limited = ReadIeee14();
    limited->NRMaxIter() = 1;
    EXPECT_EQ(limited->NewtonRaphson(), 1);
    EXPECT_FALSE(limited->NRFailed());

    auto shortOfTolerance = ReadIeee14();
    shortOfTolerance->NRMaxIter() = 1;
    shortOfTolerance->NRMaxPMis() = shortOfTolerance->NRMaxQMis() = 1e-10;
    EXPECT_EQ(shortOfTolerance->NewtonRaphson(), 1);
    EXPECT_FALSE(shortOfTolerance->NRConverged());
    EXPECT_FALSE(shortOfTolerance->NRFailed());

    // Met on the last iteration the limit allows: the same return as the
    // limit, told apart by NRConverged.
    auto tight = ReadIeee14();
    tight->NRMaxPMis() = tight->NRMaxQMis() = 1e-10;
    const int needed = tight->NewtonRaphson();
    ASSERT_GT(needed, 1);
    auto justInTime = ReadIeee14();
    justInTime->NRMaxPMis() = justInTime->NRMaxQMis() = 1e-10;
    justInTime->NRMaxIter() = needed;
    EXPECT_EQ(justInTime->NewtonRaphson(), justInTime->NRMaxIter());
    EXPECT_TRUE(justInTime->NRConverged());
    EXPECT_FALSE(justInTime->NRFailed());
}

// Bus 2's generator has an upper reactive limit of -1e202 Mvar. The first
// round solves bus 2 at voltage control; the limit then holds it (type 5)
// and the next round's reactive mismatch of 1e200 pu overflows the voltages.
// The failed run puts back the bus types and the injections of before it.
TEST(NewtonRaphson, AFailureAfterALimitSwitchPutsBackTypesAndInjections)
{
    RawCase c = TwoBusCase();
    c.buses[1] = BusLine(2, 2, 50, 20, 0, 0, 1.0, 0.0, "'TWO'");
    c.gens.push_back(GenLine(2, "'1 '", 20, 0, -1e202, -1e203));
    auto net = ReadNet(c);
    std::vector<int> types;
    std::vector<Complex> injections;
    for (const Bus& bus : net->Buses()) {
        types.push_back(bus.Type);
        injections.push_back(bus.Inj);
    }
    ASSERT_EQ(types[1], 2);
    EXPECT_EQ(net->NewtonRaphson(), net->NRMaxIter());
    EXPECT_TRUE(net->NRFailed());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const Bus& bus = net->Buses()[i];
        EXPECT_EQ(bus.Type, types[i]) << i;
        EXPECT_EQ(bus.Inj, injections[i]) << i;
        EXPECT_TRUE(std::isfinite(bus.Inj.real()) && std::isfinite(bus.Inj.imag())) << i;
    }
}

TEST(NewtonRaphson, ResultAccessorsFindElementsByNumberAndIdentifier)
{
    RawCase c = TwoBusCase();
    c.gens = {GenLine(1, "'1 '", 30, 0, 50, 0, 100, 0), GenLine(1, "'2 '", 10, 0, 50, 0, 300, 0)};
    c.base = 50.0;
    auto net = ReadNet(c);
    net->NewtonRaphson();
    const Bus& swing = net->Buses()[0];
    const Complex first = net->GetGen(1, "'1 '");
    const Complex second = net->GetGen(1, "'2 '");
    EXPECT_NEAR(first.real(), 50.0 * swing.GenPtrs[0]->Output.real(), 1e-12);
    EXPECT_NEAR(first.real() * 3.0, second.real(), 1e-9);  // ranges 100 and 300
    EXPECT_DOUBLE_EQ(first.imag(), second.imag());
    EXPECT_DOUBLE_EQ(first.imag(), 50.0 * swing.GenSum.imag());
    EXPECT_EQ(net->GetGen(1, "'3 '"), Complex(0.0, 0.0));
    EXPECT_EQ(net->GetGen(7, "'1 '"), Complex(0.0, 0.0));
    EXPECT_EQ(net->GetLoad(2, "'TWO'"), Complex(50.0, 20.0));
    EXPECT_EQ(net->GetLoad(2, "'ONE'"), Complex(0.0, 0.0));
    EXPECT_EQ(net->GetVolt(7), Complex(-1.0, 0.0));
    EXPECT_EQ(net->Glob2IntBNum().size(), 2u);
}

TEST(NewtonRaphson, SupplyCostsShareTheSwingGenerationAtLeastCost)
{
    RawCase c = TwoBusCase();
    c.gens = {GenLine(1, "'1 '", 0, 0, 50, -50, 100, 0), GenLine(1, "'2 '", 0, 0, 50, -50, 100, 0)};
    auto net = ReadNet(c);
    std::istringstream supply("1,'1 ',0,100,0,10,0.05\n1,'2 ',0,100,0,12,0.025\n");
    net->ReadSupply(supply);
    net->NewtonRaphson();
    const Bus& swing = net->Buses()[0];
    const double x1 = 100.0 * swing.GenPtrs[0]->Output.real();
    const double x2 = 100.0 * swing.GenPtrs[1]->Output.real();
    EXPECT_NEAR(x1 + x2, 100.0 * net->NetInj(0).real(), 1e-6);
    // Equal incremental costs: 10 + 0.1 x1 = 12 + 0.05 x2.
    EXPECT_NEAR(10.0 + 0.1 * x1, 12.0 + 0.05 * x2, 1e-3);
}

TEST(NewtonRaphson, JacobianMatchesFiniteDifferencesOfTheInjections)
{
    auto net = ReadIeee14();
    net->NewtonRaphson();
    net->MakeJac();
    const TNT::Array2D<double> jac = net->Jac().copy();
    const std::vector<int> index = net->JacIndx();
    const int m = static_cast<int>(net->Buses().size()) - 1;
    const double h = 1e-7;
    for (int c = 0; c < jac.dim2(); ++c) {
        Bus& bus = net->Buses()[index[c]];
        double& unknown = c < m ? reinterpret_cast<double*>(&bus.V)[1] : reinterpret_cast<double*>(&bus.V)[0];
        const double saved = unknown;
        unknown = saved + h;
        std::vector<Complex> plus;
        for (int r = 0; r < jac.dim1(); ++r)
            plus.push_back(net->NetInj(index[r]));
        unknown = saved - h;
        for (int r = 0; r < jac.dim1(); ++r) {
            const Complex minus = net->NetInj(index[r]);
            const Complex derivative = (plus[r] - minus) / (2 * h);
            const double expected = r < m ? derivative.real() : derivative.imag();
            EXPECT_NEAR(jac[r][c], expected, 1e-5) << r << ", " << c;
        }
        unknown = saved;
    }
}

}  // namespace

// The base of line 1 is read as the real it is: the loads are per unit on
// 16.67 MVA, and the case on 16.67 MVA solves as the one on twice the base
// with twice the powers (a base cut to 16 and 33 would not). Line 1 is
// written back as read.
TEST(NewtonRaphson, AFractionalBaseSolvesAsTheCaseScaledToTwiceItsBase)
{
    const std::string line1 = " 0,  16.670 / TEST CASE";
    std::string text = ThreeBusesScaled(1.0).Text();
    text.replace(0, text.find('\n'), line1);
    std::istringstream in(text);
    Net net(in);
    auto twice = ReadNet(ThreeBusesScaled(2.0));
    EXPECT_EQ(net.PBase(), 16.67);
    EXPECT_EQ(twice->PBase(), 33.34);
    ASSERT_EQ(net.Loads().size(), 1u);
    EXPECT_DOUBLE_EQ(net.Loads()[0].SP.real(), 15 / 16.67);
    EXPECT_DOUBLE_EQ(net.Loads()[0].SP.imag(), 5 / 16.67);

    for (Net* n : {&net, twice.get()}) {
        n->NRMaxPMis() = n->NRMaxQMis() = 1e-10;
        const int iterations = n->NewtonRaphson();
        EXPECT_GT(iterations, 0);
        EXPECT_LT(iterations, n->NRMaxIter());
    }
    // The load bus is far from its start: the base matters.
    EXPECT_LT(net.GetVolt(3).real(), 0.99);
    for (int bus = 1; bus <= 3; ++bus) {
        EXPECT_NEAR(net.GetVolt(bus).real(), twice->GetVolt(bus).real(), 1e-12) << "bus " << bus;
        EXPECT_NEAR(net.GetVolt(bus).imag(), twice->GetVolt(bus).imag(), 1e-12) << "bus " << bus;
    }

    std::ostringstream raw;
    ASSERT_TRUE(net.PrintRaw(raw));
    EXPECT_EQ(raw.str().substr(0, line1.size() + 1), line1 + "\n");
}
