// Newton-Raphson power flow, generator sharing and line flows.

#include "LinearSolve.h"
#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

using namespace solvertest;
using Complex = std::complex<double>;

namespace {

enum { Flag, MaxP, MaxQ, Iterations };

std::unique_ptr<Net> Ieee14()
{
    std::ifstream in(SharedData("ieee14.raw"));
    auto net = std::make_unique<Net>();
    net->ReadRaw(in);
    return net;
}

struct Solution {
    double vm, vaDegrees;
};

std::map<int, Solution> ReadSolution(const std::string& file)
{
    std::ifstream in(file);
    std::map<int, Solution> solution;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int bus;
        Solution s;
        if (fields >> bus >> s.vm >> s.vaDegrees)
            solution[bus] = s;
    }
    return solution;
}

// Bus records' voltages (VM, VA in degrees), as the report and raw output see them.
std::map<int, Complex> RecordVoltages(const Net& net)
{
    std::map<int, Complex> voltages;
    for (const PTIBus& bus : net.BusRecords)
        voltages[bus.I()] = {bus.VM(), bus.VA()};
    return voltages;
}

// Four buses, two of them generator buses with narrow reactive ranges:
// bus 2 (set point 1.025, 27.4 Mvar at most) cannot hold its voltage, bus 4
// (0.979) can. gen4 is the generator record of bus 4.
std::string TwoLimitedGeneratorsCase(const std::string& gen4 = GenLine(4, 48.6, 20.5, -2.0, 0.979))
{
    return RawCase({BusLine(1, 3), BusLine(2, 2, 9.2, 9.9, 1.025), BusLine(3, 1, 36.8, 33.8),
                    BusLine(4, 2, 7.5, 8.2, 0.979)},
                   {GenLine(1, 0), GenLine(2, 43.7, 27.4, -3.9, 1.025), gen4},
                   {BranchLine(1, 2, 0.039, 0.226, 0.0176), BranchLine(2, 3, 0.0205, 0.1075, 0.0111),
                    BranchLine(3, 4, 0.0198, 0.1749, 0.0159),
                    BranchLine(2, 4, 0.0184, 0.0961, 0.0177, "' 2'")});
}

// Newton-Raphson that runs the reactive-limit check of DelPQ in every
// iteration, from the first one; true when it met the tolerances.
bool SolvedSwitchingEveryIteration(Net& net, int iterationLimit)
{
    net.ResetTypes();
    for (Bus* bus : net.Buses) {
        bus->LoadSum = bus->SumLoads();
        bus->GenSum = bus->SumGeneration();
    }
    net.MakeGB();
    net.DelPQ();
    const int n = static_cast<int>(net.Buses.size());
    for (int k = 0; k < iterationLimit; ++k) {
        if (net.MaxPMis <= net.NRMaxPMis && net.MaxQMis <= net.NRMaxQMis)
            return true;
        net.MakeJac();
        TNT::Matrix<double> x;
        if (!LinearSolve(net.GetJac(), net.Mismatch, x))
            return false;
        for (int i = 1; i < n; ++i)
            net.Buses[i]->VoltAngle += x[i - 1][0];
        for (int j = 0; j < static_cast<int>(net.PQIndx.size()); ++j)
            net.Buses[net.PQIndx[j]]->VoltMag += x[n - 1 + j][0];
        net.DelPQ();
    }
    return false;
}

// Three buses on a base of `base` MVA whose powers (loads, fixed shunt,
// generation and reactive limits) are those of a 16.67 MVA case times
// scale. A case on base B with powers P is the per-unit problem of one on
// base 2B with powers 2P.
std::string ThreeBusesOnBase(const std::string& base, double scale)
{
    std::string raw = RawCase(
        {BusLine(1, 3, 0, 0, 1.04), BusLine(2, 2, 0, 0, 1.02),
         BusLine(3, 1, 15 * scale, 5 * scale, 1.0, 0.0, 2 * scale, 3 * scale)},
        {GenLine(1, 0, 9999 * scale, -9999 * scale, 1.04),
         GenLine(2, 8 * scale, 9999 * scale, -9999 * scale, 1.02)},
        {BranchLine(1, 2, 0.02, 0.06, 0.03), BranchLine(1, 3, 0.08, 0.24, 0.025),
         BranchLine(2, 3, 0.06, 0.18, 0.02)});
    return raw.replace(raw.find("100.0"), 5, base);
}

} // namespace

TEST(SolverNewtonRaphson, ReproducesTheIeee14Solution)
{
    auto net = Ieee14();
    net->NRMaxPMis = 1e-8;
    net->NRMaxQMis = 1e-8;
    const TNT::Matrix<double> result = net->NewtonRaphson();
    ASSERT_EQ(result.num_rows(), 1);
    ASSERT_EQ(result.num_cols(), 4);
    EXPECT_EQ(result[0][Flag], 1);
    EXPECT_LE(result[0][MaxP], 1e-8);
    EXPECT_LE(result[0][MaxQ], 1e-8);
    EXPECT_GT(result[0][Iterations], 0);

    const std::map<int, Solution> expected = ReadSolution(SharedData("ieee14.solution"));
    ASSERT_EQ(expected.size(), 14u);
    const std::map<int, Complex> records = RecordVoltages(*net);
    for (const auto& [number, s] : expected) {
        const Bus& bus = BusByNumber(*net, number);
        EXPECT_NEAR(bus.VoltMag, s.vm, 1e-5) << "bus " << number;
        EXPECT_NEAR(RadToDeg(bus.VoltAngle), s.vaDegrees, 1e-5) << "bus " << number;
        EXPECT_NEAR(records.at(number).real(), s.vm, 1e-5) << "bus " << number;
        EXPECT_NEAR(records.at(number).imag(), s.vaDegrees, 1e-5) << "bus " << number;
    }
    // The swing generator takes the balance: generation = load + losses.
    const Complex balance = net->TotGen - net->TotLoad - net->TotalLoss;
    EXPECT_NEAR(balance.real(), 0.0, 1e-7);
}

TEST(SolverNewtonRaphson, ConvergedStartRunsNoIterationYetWritesBack)
{
    auto net = Ieee14();
    net->NRMaxPMis = 1e-8;
    net->NRMaxQMis = 1e-8;
    net->NewtonRaphson();
    // Records the solution does not read; the write-back overwrites them.
    for (PTIGenerator& gen : net->GenRecords)
        gen.QG() = -1.0;
    PTIBus& record14 = net->BusRecords[13];
    record14.VM() = 0.0;
    const TNT::Matrix<double> again = net->NewtonRaphson();
    EXPECT_EQ(again[0][Flag], -1);
    EXPECT_EQ(again[0][Iterations], 0);
    EXPECT_LE(again[0][MaxP], 1e-8);
    for (const PTIGenerator& gen : net->GenRecords)
        EXPECT_NE(gen.QG(), -1.0);
    EXPECT_EQ(record14.VM(), BusByNumber(*net, 14).VoltMag);

    // An iteration limit of 0 gives the same whatever the mismatches.
    auto fresh = Ieee14();
    fresh->NRMaxIter = 0;
    const TNT::Matrix<double> none = fresh->NewtonRaphson();
    EXPECT_EQ(none[0][Flag], -1);
    EXPECT_EQ(none[0][Iterations], 0);
    EXPECT_GT(none[0][MaxP], 1e-4);
}

// A set point changed in the record between two solutions, with no
// rebuild, is the one the next solution holds.
TEST(SolverNewtonRaphson, PVSetPointIsTakenFromTheRecordAtEverySolution)
{
    auto net = Ieee14();
    net->NRMaxPMis = 1e-8;
    net->NRMaxQMis = 1e-8;
    net->NewtonRaphson();
    PTIBus& record2 = net->BusRecords[1];
    ASSERT_EQ(record2.GetNumber(), 2);
    ASSERT_NEAR(record2.VM(), 1.045, 1e-12);
    record2.VM() = 1.03;
    const TNT::Matrix<double> again = net->NewtonRaphson();
    EXPECT_EQ(again[0][Flag], 1);
    EXPECT_LE(again[0][MaxQ], 1e-8);
    EXPECT_EQ(BusByNumber(*net, 2).VoltMag, 1.03);
    EXPECT_EQ(record2.VM(), 1.03);
}

TEST(SolverNewtonRaphson, IterationLimitEndsWithFlagOneAndWritesBack)
{
    auto net = NetFromRaw(ThreeBusCase());
    net->NRMaxPMis = 0.0;
    net->NRMaxQMis = 0.0;
    net->NRMaxIter = 3;
    const TNT::Matrix<double> result = net->NewtonRaphson();
    EXPECT_EQ(result[0][Flag], 1);
    EXPECT_EQ(result[0][Iterations], 3);
    EXPECT_NEAR(net->BusRecords[2].VA(), RadToDeg(BusByNumber(*net, 3).VoltAngle), 1e-12);
}

TEST(SolverNewtonRaphson, SwingBusAloneGeneratesItsOwnLoad)
{
    auto net = NetFromRaw(RawCase({BusLine(1, 3, 40, 10, 1.0, 0.0, 5.0, 0.0)}, {GenLine(1, 0)}, {}));
    const TNT::Matrix<double> result = net->NewtonRaphson();
    EXPECT_EQ(result[0][Flag], -1);
    EXPECT_EQ(result[0][Iterations], 0);
    // Load 40 + 10j MW/Mvar plus the 5 MW shunt at 1 pu.
    EXPECT_NEAR(net->Buses[0]->GenSum.real(), 0.45, 1e-12);
    EXPECT_NEAR(net->Buses[0]->GenSum.imag(), 0.10, 1e-12);
    EXPECT_NEAR(net->GenRecords[0].PG(), 45.0, 1e-9);
}

// A singular Jacobian (a loaded island of two buses that the swing bus does
// not reach), mismatches that overflow after the first correction (a load
// of 1e200 MW) and a start that is not a finite state (a bus voltage given to
// the working state and the record alike, as a script sets it, a generator
// bus's set point included) end the solution with flag 0 and leave every
// record as it was.
TEST(SolverNewtonRaphson, FailedSolutionWritesNothingBack)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Bus 2 loaded, bus 3 a generator bus at 1.02 pu.
    const std::string loadAndGenerator =
        RawCase({BusLine(1, 3), BusLine(2, 1, 50, 20), BusLine(3, 2, 10, 5, 1.02)},
                {GenLine(1, 0), GenLine(3, 30, 20, -20, 1.02)},
                {BranchLine(1, 2, 0.01, 0.1, 0.02), BranchLine(2, 3, 0.01, 0.1, 0.02)});
    // Equal, or both not a number.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    struct Start {
        int bus = 0; // none when 0
        double vm = 1.0, va = 0.0;
    };
    struct Case {
        const char* what;
        std::string raw;
        int iterations;
        Start start;
    } cases[] = {
        {"load bus magnitude not a number", loadAndGenerator, 0, {2, nan, 0.0}},
        {"load bus magnitude infinite", loadAndGenerator, 0, {2, inf, 0.0}},
        {"load bus angle not a number", loadAndGenerator, 0, {2, 1.0, nan}},
        {"generator bus set point infinite", loadAndGenerator, 0, {3, inf, 0.0}},
        {"singular Jacobian",
         RawCase({BusLine(1, 3), BusLine(2, 1, 50, 20), BusLine(3, 1, 10, 5, 0.99, -1.5), BusLine(4, 1)},
                 {GenLine(1, 0)}, {BranchLine(1, 2, 0.01, 0.1), BranchLine(3, 4, 0.01, 0.1)}),
         0, {}}, // at the first Jacobian
        {"overflowing mismatches",
         RawCase({BusLine(1, 3), BusLine(2, 1, 1e200, 20), BusLine(3, 1, 10, 5)}, {GenLine(1, 0)},
                 {BranchLine(1, 2, 0.01, 0.1), BranchLine(2, 3, 0.01, 0.1)}),
         1, {}},
    };
    for (const Case& c : cases) {
        auto net = NetFromRaw(c.raw);
        if (c.start.bus != 0) {
            Bus& bus = BusByNumber(*net, c.start.bus);
            bus.VoltMag = c.start.vm;
            bus.VoltAngle = c.start.va;
            bus.SetVoltage({c.start.vm, c.start.va});
        }
        const std::map<int, Complex> before = RecordVoltages(*net);
        const double pg = net->GenRecords[0].PG();
        const TNT::Matrix<double> result = net->NewtonRaphson();
        EXPECT_EQ(result[0][Flag], 0) << c.what;
        EXPECT_EQ(result[0][Iterations], c.iterations) << c.what;
        const std::map<int, Complex> after = RecordVoltages(*net);
        ASSERT_EQ(after.size(), before.size()) << c.what;
        for (const auto& [number, v] : before) {
            EXPECT_TRUE(same(after.at(number).real(), v.real())) << c.what << ", bus " << number;
            EXPECT_TRUE(same(after.at(number).imag(), v.imag())) << c.what << ", bus " << number;
        }
        EXPECT_EQ(net->GenRecords[0].PG(), pg) << c.what;
        for (const Bus* bus : net->Buses)
            EXPECT_TRUE(bus->Flows.empty()) << c.what;
        if (c.iterations > 0 || c.start.bus != 0) { // shown in the maxima: never within a tolerance
            EXPECT_FALSE(std::isfinite(result[0][MaxP])) << c.what;
            EXPECT_FALSE(std::isfinite(result[0][MaxQ])) << c.what;
        }
    }
}

TEST(SolverNewtonRaphson, NotValidGivesAllMinusOne)
{
    Net net;
    const TNT::Matrix<double> result = net.NewtonRaphson();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(result[0][c], -1);
}

TEST(SolverNewtonRaphson, GeneratorAboveItsReactiveLimitTakesTheLimit)
{
    // Bus 2 would need far more than 5 Mvar to hold 1.05 pu under this load.
    auto net = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 2, 60, 40, 1.05)},
                                  {GenLine(1, 0), GenLine(2, 20, 5, -5, 1.05)},
                                  {BranchLine(1, 2, 0.01, 0.1)}));
    net->NRMaxPMis = 1e-8;
    net->NRMaxQMis = 1e-8;
    const TNT::Matrix<double> result = net->NewtonRaphson();
    EXPECT_EQ(result[0][Flag], 1);
    const Bus& bus = BusByNumber(*net, 2);
    EXPECT_EQ(bus.Type, 5);
    EXPECT_DOUBLE_EQ(bus.GenSum.imag(), 0.05);
    EXPECT_LT(bus.VoltMag, 1.05);
    EXPECT_EQ(net->GenRecords[1].PG(), 20.0);
    EXPECT_NEAR(net->GenRecords[1].QG(), 5.0, 1e-12);
}

// Bus 2 holds three generators and GenSum (150 MW, 60 Mvar); the third is
// out of service and keeps its record. As the swing bus (type 3) each takes
// its lower limit and a share of the rest by range, MW and Mvar, so it stays
// within its own limits. Where the summed range is zero each keeps its
// output before and takes an equal part of the change (its own exactly when
// the total is what they had). Under voltage control (type 2) each keeps
// its MW exactly and the Mvar are shared alike.
TEST(SolverNewtonRaphson, DistributeGensSharesByRangeOrKeepsTheOutputsBefore)
{
    struct Case {
        const char* what;
        double pt1, pb1, qt1, qb1, pt2, pb2, qt2, qb2;
        double pg1, qg1, pg2, qg2; // before, MW and Mvar
        double p1, q1, p2, q2;     // after, at the swing bus
    };
    const Case cases[] = {
        {"by range", 200, 0, 40, 0, 100, 0, 80, 0, 10, 0, 10, 0, 100, 20, 50, 40},
        // Each its lower limit, the rest by range: 50 + 100 * 50 / 150 MW.
        {"lower limits first", 100, 50, 30, -10, 100, 0, 50, 0, 10, 0, 10, 0, 250.0 / 3, 190.0 / 9, 200.0 / 3,
         350.0 / 9},
        {"fixed Q units", 200, 0, 10, 10, 100, 0, -5, -5, 10, 20, 10, 10, 100, 35, 50, 25},
        {"PT = PB", 70, 70, 40, 0, 80, 80, 80, 0, 70, 0, 80, 0, 70, 20, 80, 40},
        {"PT = PB, nothing before", 70, 70, 40, 0, 80, 80, 80, 0, 0, 0, 0, 0, 75, 20, 75, 40},
    };
    for (const Case& c : cases) {
        for (int type : {3, 2}) {
            auto net = NetFromRaw(RawCase(
                {BusLine(1, 3), BusLine(2, 2, 0, 0, 1.0)},
                {GenLine(1, 0), GenLine(2, c.pg1, c.qt1, c.qb1, 1.0, 1, c.pt1, c.pb1, "'1 '"),
                 GenLine(2, c.pg2, c.qt2, c.qb2, 1.0, 1, c.pt2, c.pb2, "'2 '"),
                 GenLine(2, 33, 50, -50, 1.0, 0, 100, 0, "'3 '")},
                {BranchLine(1, 2, 0.01, 0.1)}));
            net->GenRecords[1].QG() = c.qg1;
            net->GenRecords[2].QG() = c.qg2;
            Bus& bus = BusByNumber(*net, 2);
            bus.Type = type;
            bus.GenSum = Complex(1.5, 0.6);
            EXPECT_EQ(bus.DistributeGens(), 0);
            if (type == 3) {
                EXPECT_NEAR(net->GenRecords[1].PG(), c.p1, 1e-9) << c.what;
                EXPECT_NEAR(net->GenRecords[2].PG(), c.p2, 1e-9) << c.what;
            } else {
                EXPECT_EQ(net->GenRecords[1].PG(), c.pg1) << c.what;
                EXPECT_EQ(net->GenRecords[2].PG(), c.pg2) << c.what;
            }
            EXPECT_NEAR(net->GenRecords[1].QG(), c.q1, 1e-9) << c.what << ", type " << type;
            EXPECT_NEAR(net->GenRecords[2].QG(), c.q2, 1e-9) << c.what << ", type " << type;
            EXPECT_EQ(net->GenRecords[3].PG(), 33.0) << c.what;

            const double p1 = net->GenRecords[1].PG();
            for (int untouched : {1, 4}) { // a load bus, an isolated bus
                bus.Type = untouched;
                bus.GenSum = Complex(9.0, 9.0);
                bus.DistributeGens();
                EXPECT_EQ(net->GenRecords[1].PG(), p1) << c.what;
            }
        }
    }
}

TEST(SolverNewtonRaphson, LineFlowsListEveryParallelCircuitAtBothEnds)
{
    auto net = NetFromRaw(ThreeBusCase());
    net->NRMaxPMis = 1e-10;
    net->NRMaxQMis = 1e-10;
    net->NewtonRaphson();
    Complex total = 0.0;
    for (const Bus* bus : net->Buses) {
        ASSERT_EQ(bus->Flows.size(), bus->Branches.size());
        Complex leaving = 0.0;
        for (const Complex& s : bus->Flows)
            leaving += s;
        // Without shunts each bus sends out what it generates less its load.
        EXPECT_NEAR(std::abs(leaving - (bus->GenSum - bus->LoadSum)), 0.0, 1e-9) << bus->GetNumber();
        total += leaving;
    }
    EXPECT_EQ(BusByNumber(*net, 2).Flows.size(), 3u);
    EXPECT_EQ(BusByNumber(*net, 3).Flows.size(), 3u);
    // Charging is reactive: the active flows add up to the series losses.
    EXPECT_NEAR(total.real(), net->TotalLoss.real(), 1e-12);

    // Untapped line: the flow is Vi conj((Vi - Vk) / z + j B/2 Vi); the
    // losses are the I^2 R of each series element.
    const Bus& b1 = BusByNumber(*net, 1);
    const Bus& b3 = BusByNumber(*net, 3);
    const Complex v1 = std::polar(b1.VoltMag, b1.VoltAngle);
    const Complex v3 = std::polar(b3.VoltMag, b3.VoltAngle);
    const Complex z13(0.08, 0.24);
    for (std::size_t j = 0; j < b1.Branches.size(); ++j) {
        if (b1.Branches[j]->GetToBus() == 3) {
            const Complex current = (v1 - v3) / z13 + Complex(0.0, 0.025 / 2) * v1;
            EXPECT_NEAR(std::abs(b1.Flows[j] - v1 * std::conj(current)), 0.0, 1e-12);
        }
    }
    double i2r = 0.0;
    double i2x = 0.0;
    for (const auto& entry : net->BranchMap) {
        const PTIBranch& branch = dynamic_cast<const PTIBranch&>(*entry.second);
        const Bus& f = *net->Buses[entry.second->FromIndex];
        const Bus& t = *net->Buses[entry.second->ToIndex];
        const Complex current = (std::polar(f.VoltMag, f.VoltAngle) - std::polar(t.VoltMag, t.VoltAngle))
                                / Complex(branch.R(), branch.X());
        i2r += std::norm(current) * branch.R();
        i2x += std::norm(current) * branch.X();
    }
    EXPECT_NEAR(net->TotalLoss.real(), i2r, 1e-12);
    EXPECT_NEAR(net->TotalLoss.imag(), i2x, 1e-12);
    // Generation covers load and losses.
    EXPECT_NEAR(net->TotGen.real(), net->TotLoad.real() + net->TotalLoss.real(), 1e-9);
}

// Metered-end signs change nothing of the solution: the same voltages,
// flows and generation as with the plain numbers, a transformer included.
TEST(SolverNewtonRaphson, MeteredEndSignsSolveLikeThePlainNumbers)
{
    const auto threeBus = [](int to, int adjustmentFrom) {
        return RawCase({BusLine(1, 3, 0, 0, 1.04), BusLine(2, 2, 0, 0, 1.02), BusLine(3, 1, 90, 30)},
                       {GenLine(1, 0, 9999, -9999, 1.04), GenLine(2, 40, 9999, -9999, 1.02)},
                       {BranchLine(1, 2, 0.02, 0.06, 0.03), BranchLine(1, to, 0.08, 0.24, 0.025),
                        BranchLine(2, 3, 0.06, 0.18, 0.02, "' 1'", 1, 0.97)},
                       {std::to_string(adjustmentFrom) + ", 3, ' 1', 0, 1.1, 0.9, 1.05, 0.95, 0.01, 0"});
    };
    auto plain = NetFromRaw(threeBus(3, 2));
    auto metered = NetFromRaw(threeBus(-3, -2));
    ASSERT_EQ(metered->BranchMap.size(), 3u);
    ASSERT_EQ(metered->Transformers.size(), 1u);
    const TNT::Matrix<double> expected = plain->NewtonRaphson();
    const TNT::Matrix<double> result = metered->NewtonRaphson();
    EXPECT_EQ(result[0][Flag], 1);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(result[0][c], expected[0][c]);
    for (int i = 0; i < 3; ++i) {
        const Bus& bus = *metered->Buses[i];
        const Bus& reference = *plain->Buses[i];
        EXPECT_EQ(bus.VoltMag, reference.VoltMag) << i;
        EXPECT_EQ(bus.VoltAngle, reference.VoltAngle) << i;
        EXPECT_EQ(bus.Flows, reference.Flows) << i;
    }
    EXPECT_EQ(metered->TotGen, plain->TotGen);
    EXPECT_EQ(metered->BranchRecords[1].J(), -3);
}

// Switching at the limits in every iteration never settles on this case;
// rounds of fixed types converge with bus 2 held at its upper limit below
// its set point and bus 4 under voltage control inside its range.
TEST(SolverNewtonRaphson, ReactiveLimitsSettleInRoundsWhereSwitchingEveryIterationFails)
{
    auto chattering = NetFromRaw(TwoLimitedGeneratorsCase());
    chattering->NRMaxPMis = chattering->NRMaxQMis = 1e-8;
    EXPECT_FALSE(SolvedSwitchingEveryIteration(*chattering, 50));

    auto net = NetFromRaw(TwoLimitedGeneratorsCase());
    net->NRMaxPMis = net->NRMaxQMis = 1e-8;
    testing::internal::CaptureStderr();
    const TNT::Matrix<double> result = net->NewtonRaphson();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(result[0][Flag], 1);
    EXPECT_LE(result[0][MaxP], 1e-8);
    EXPECT_LE(result[0][MaxQ], 1e-8);
    EXPECT_LE(result[0][Iterations], 20);

    const Bus& held = BusByNumber(*net, 2);
    EXPECT_EQ(held.Type, 5);
    EXPECT_DOUBLE_EQ(held.GenSum.imag(), 0.274);
    EXPECT_LT(held.VoltMag, 1.025);
    const Bus& controlling = BusByNumber(*net, 4);
    EXPECT_EQ(controlling.Type, 2);
    EXPECT_DOUBLE_EQ(controlling.VoltMag, 0.979);
    EXPECT_GT(controlling.GenSum.imag(), -0.02);
    EXPECT_LT(controlling.GenSum.imag(), 0.205);
    // Written back like any solution.
    EXPECT_NEAR(BusByNumber(*net, 3).VoltMag, net->BusRecords[2].VM(), 1e-12);

    // A bus whose limits are equal stays at them, whatever its voltage does.
    auto fixedQ = NetFromRaw(TwoLimitedGeneratorsCase(GenLine(4, 48.6, 15.0, 15.0, 0.979)));
    fixedQ->NRMaxPMis = fixedQ->NRMaxQMis = 1e-8;
    const TNT::Matrix<double> fixedResult = fixedQ->NewtonRaphson();
    EXPECT_EQ(fixedResult[0][Flag], 1);
    EXPECT_LE(fixedResult[0][MaxQ], 1e-8);
    const Bus& fixedBus = BusByNumber(*fixedQ, 4);
    EXPECT_TRUE(fixedBus.Type == 5 || fixedBus.Type == 6);
    EXPECT_DOUBLE_EQ(fixedBus.GenSum.imag(), 0.15);
    EXPECT_NE(fixedBus.VoltMag, 0.979);
}

// NRMaxIter bounds the iterations of every round together: any smaller
// limit is used up exactly. Where it runs out just as a round met the
// tolerances with buses still to switch, one console line says the limits
// did not settle.
TEST(SolverNewtonRaphson, IterationLimitBoundsAllRoundsTogether)
{
    auto full = NetFromRaw(TwoLimitedGeneratorsCase());
    full->NRMaxPMis = full->NRMaxQMis = 1e-8;
    const int total = static_cast<int>(full->NewtonRaphson()[0][Iterations]);
    ASSERT_GT(total, 2);
    int unsettled = 0;
    for (int limit = 1; limit < total; ++limit) {
        auto net = NetFromRaw(TwoLimitedGeneratorsCase());
        net->NRMaxPMis = net->NRMaxQMis = 1e-8;
        net->NRMaxIter = limit;
        testing::internal::CaptureStderr();
        const TNT::Matrix<double> result = net->NewtonRaphson();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result[0][Flag], 1) << "limit " << limit;
        EXPECT_EQ(result[0][Iterations], limit);
        if (!said.empty()) {
            ++unsettled;
            EXPECT_EQ(said.rfind("Reactive limits not settled after ", 0), 0u) << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
            EXPECT_LE(result[0][MaxQ], 1e-8); // the last round met the tolerances
        }
    }
    EXPECT_GE(unsettled, 1);
}

// The Jacobian read after a solve of several limit rounds is that of its last
// iteration, in the layout of the last round's working types. A twin stopped
// one iteration short inside the last round (no console line: it switched
// nothing after its last iteration) stands where that iteration assembled.
TEST(SolverNewtonRaphson, JacobianAfterLimitRoundsIsTheLastIterations)
{
    auto solved = NetFromRaw(TwoLimitedGeneratorsCase());
    solved->NRMaxPMis = solved->NRMaxQMis = 1e-8;
    const int total = static_cast<int>(solved->NewtonRaphson()[0][Iterations]);
    ASSERT_EQ(BusByNumber(*solved, 2).Type, 5);

    auto twin = NetFromRaw(TwoLimitedGeneratorsCase());
    twin->NRMaxPMis = twin->NRMaxQMis = 1e-8;
    twin->NRMaxIter = total - 1;
    testing::internal::CaptureStderr();
    twin->NewtonRaphson();
    ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(BusByNumber(*twin, 2).Type, 5);
    twin->MakeJac();
    const TNT::Matrix<double>& expected = twin->GetJac();

    const TNT::Matrix<double>& jac = solved->GetJac();
    ASSERT_EQ(jac.num_rows(), 3 + static_cast<int>(solved->PQIndx.size()));
    ASSERT_EQ(jac.num_rows(), expected.num_rows());
    for (int r = 0; r < jac.num_rows(); ++r)
        for (int c = 0; c < jac.num_cols(); ++c)
            ASSERT_EQ(jac[r][c], expected[r][c]) << r << ", " << c;
}

// The base of line 1 is read as the real it is: the loads are per unit on
// 16.67 MVA, and the case on 16.67 MVA solves as the one on twice the base
// with twice the powers (a base cut to 16 and 33 would not). Line 1 is
// written back as read.
TEST(SolverNewtonRaphson, AFractionalBaseSolvesAsTheCaseScaledToTwiceItsBase)
{
    const std::string line1 = "0  16.67 / TEST CASE";
    auto net = NetFromRaw(ThreeBusesOnBase("16.67", 1.0));
    auto twice = NetFromRaw(ThreeBusesOnBase("33.34", 2.0));
    ASSERT_TRUE(net->Valid);
    ASSERT_TRUE(twice->Valid);
    EXPECT_EQ(net->PBase, 16.67);
    EXPECT_EQ(twice->PBase, 33.34);
    EXPECT_DOUBLE_EQ(BusByNumber(*net, 3).LoadSum.real(), 15 / 16.67);
    EXPECT_DOUBLE_EQ(BusByNumber(*net, 3).LoadSum.imag(), 5 / 16.67);

    for (Net* n : {net.get(), twice.get()}) {
        n->NRMaxPMis = 1e-10;
        n->NRMaxQMis = 1e-10;
        const TNT::Matrix<double> result = n->NewtonRaphson();
        EXPECT_LE(result[0][MaxP], 1e-10);
        EXPECT_LE(result[0][MaxQ], 1e-10);
    }
    // The load bus is far from its start: the base matters.
    EXPECT_LT(BusByNumber(*net, 3).VoltMag, 0.99);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(BusByNumber(*net, number).VoltMag, BusByNumber(*twice, number).VoltMag, 1e-12)
            << "bus " << number;
        EXPECT_NEAR(BusByNumber(*net, number).VoltAngle, BusByNumber(*twice, number).VoltAngle,
                    1e-12)
            << "bus " << number;
    }

    std::ostringstream raw;
    ASSERT_TRUE(net->PrintRaw(raw));
    EXPECT_EQ(raw.str().substr(0, line1.size() + 1), line1 + "\n");
}

// The limit check of bus 2 (set point 1.02 pu, 40 MW) of the three-bus case
// from a working magnitude of 0.95 pu: tried at its set point, the bus needs
// `need` of reactive generation. Held at a limit it generates that limit and
// goes back to its working magnitude; under voltage control it generates
// its need at its set point.
TEST(SolverNewtonRaphson, LimitCheckHoldsABusAtItsWorkingMagnitude)
{
    const auto checked = [](double qt, double qb) {
        auto net = NetFromRaw(RawCase(
            {BusLine(1, 3, 0, 0, 1.04), BusLine(2, 2, 0, 0, 1.02), BusLine(3, 1, 90, 30)},
            {GenLine(1, 0, 9999, -9999, 1.04), GenLine(2, 40, qt, qb, 1.02)},
            {BranchLine(1, 2, 0.02, 0.06, 0.03), BranchLine(1, 3, 0.08, 0.24, 0.025),
             BranchLine(2, 3, 0.06, 0.18, 0.02)}));
        net->ResetTypes();
        for (Bus* bus : net->Buses) {
            bus->LoadSum = bus->SumLoads();
            bus->GenSum = bus->SumGeneration();
        }
        net->MakeGB();
        Bus& bus = BusByNumber(*net, 2);
        bus.VoltMag = 0.95;
        const int type = net->CheckQLimits(bus.Index);
        EXPECT_EQ(bus.Type, type);
        return std::pair<std::unique_ptr<Net>, int>(std::move(net), type);
    };
    const auto [wide, wideType] = checked(9999, -9999);
    ASSERT_EQ(wideType, 2);
    const double need = BusByNumber(*wide, 2).GenSum.imag(); // per unit
    EXPECT_EQ(BusByNumber(*wide, 2).VoltMag, 1.02);

    struct Case {
        const char* what;
        double qt, qb; // Mvar
        int type;
        double q, v; // per unit
    };
    const double needMvar = 100.0 * need;
    const Case cases[] = {
        {"above the upper limit", needMvar - 10, -9999, 5, (needMvar - 10) / 100.0, 0.95},
        {"below the lower limit", 9999, needMvar + 10, 6, (needMvar + 10) / 100.0, 0.95},
        {"no range", needMvar + 10, needMvar + 10, 6, (needMvar + 10) / 100.0, 0.95},
        {"inside the range", needMvar + 10, needMvar - 10, 2, need, 1.02},
    };
    for (const Case& c : cases) {
        const auto [net, type] = checked(c.qt, c.qb);
        const Bus& bus = BusByNumber(*net, 2);
        EXPECT_EQ(type, c.type) << c.what;
        EXPECT_NEAR(bus.GenSum.imag(), c.q, 1e-12) << c.what;
        EXPECT_EQ(bus.GenSum.real(), 0.4) << c.what;
        EXPECT_EQ(bus.VoltMag, c.v) << c.what;
        // The injection and mismatch stored are those at that magnitude.
        const Complex injection = bus.Injection;
        EXPECT_EQ(net->NetInj(bus.Index), injection) << c.what;
    }
}

// Bus 2 scheduled at 0.95 pu, with units that leave it no reactive range:
// its only unit out of service (both limits 0), or two units of fixed
// reactive output (10 and 5 Mvar). Held at that output from the first
// iteration, it solves like a load bus that withdraws the negated output,
// in as many iterations, although its voltage ends above the set point.
TEST(SolverNewtonRaphson, BusWithoutReactiveRangeIsHeldFromTheFirstIteration)
{
    struct Case {
        const char* what;
        std::vector<std::string> units; // at bus 2
        double pl, ql;                  // the twin load bus's load
        double q;                       // per unit, held
    };
    const Case cases[] = {
        {"unit out of service", {GenLine(2, 30, 50, -50, 0.95, 0)}, 0, 0, 0.0},
        {"units of fixed reactive output",
         {GenLine(2, 20, 10, 10, 0.95, 1, 9999, -9999, "'1 '"), GenLine(2, 10, 5, 5, 0.95, 1, 9999, -9999, "'2 '")},
         -30, -15, 0.15},
    };
    const auto solve = [](int type, double pl, double ql, const std::vector<std::string>& units) {
        std::vector<std::string> gens{GenLine(1, 0)};
        gens.insert(gens.end(), units.begin(), units.end());
        auto net = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, type, pl, ql, 0.95), BusLine(3, 1, 80, 30)}, gens,
                                      {BranchLine(1, 2, 0.01, 0.1), BranchLine(2, 3, 0.01, 0.1),
                                       BranchLine(1, 3, 0.02, 0.2)}));
        net->NRMaxPMis = net->NRMaxQMis = 1e-10;
        const TNT::Matrix<double> result = net->NewtonRaphson();
        EXPECT_EQ(result[0][Flag], 1);
        EXPECT_LE(result[0][MaxQ], 1e-10);
        return std::pair<std::unique_ptr<Net>, double>(std::move(net), result[0][Iterations]);
    };
    for (const Case& c : cases) {
        const auto [held, heldIterations] = solve(2, 0, 0, c.units);
        const auto [load, loadIterations] = solve(1, c.pl, c.ql, {});
        EXPECT_EQ(heldIterations, loadIterations) << c.what;
        for (int number : {2, 3}) {
            EXPECT_NEAR(BusByNumber(*held, number).VoltMag, BusByNumber(*load, number).VoltMag, 1e-9) << c.what;
            EXPECT_NEAR(BusByNumber(*held, number).VoltAngle, BusByNumber(*load, number).VoltAngle, 1e-9) << c.what;
        }
        const Bus& bus = BusByNumber(*held, 2);
        EXPECT_TRUE(bus.Type == 5 || bus.Type == 6) << c.what;
        EXPECT_NEAR(bus.GenSum.imag(), c.q, 1e-15) << c.what;
        EXPECT_GT(bus.VoltMag, 0.95) << c.what;
    }
}
