// What a power flow gives each unit of a bus: the cases of
// GenerationShareCases.h, solved by flowcore, and a swing bus's units
// sharing at least cost. A unit's own MW and Mvar are its Output.

#include "FlowcoreTestCases.h"
#include "GenerationShareCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <sstream>
#include <vector>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

Generator& Unit(Bus& bus, const std::string& id)
{
    for (Generator* gen : bus.GenPtrs)
        if (gen->ID() == id)
            return *gen;
    throw std::runtime_error("no unit " + id);
}

// The IEEE 14 network of c, the infinite limits set by the host after the
// read and, unless supply is empty, the supply costs loaded.
std::unique_ptr<Net> CaseNet(const GenerationShareCase& c, const std::string& supply)
{
    std::istringstream in(Ieee14WithUnits(Ieee14Text(), c));
    auto net = std::make_unique<Net>(in);
    if (!supply.empty()) {
        std::istringstream costs(supply);
        EXPECT_TRUE(net->ReadSupply(costs)) << c.what;
    }
    Bus& bus = net->Buses()[net->Glob2IntBNum().at(c.bus)];
    for (const ShareUnit& unit : c.units) {
        Generator& gen = Unit(bus, unit.id);
        for (auto [limit, field] : {std::pair{unit.pt, &gen.PMax}, std::pair{unit.pb, &gen.PMin},
                                    std::pair{unit.qt, &gen.QMax}, std::pair{unit.qb, &gen.QMin}})
            if (std::isinf(limit))
                *field = limit;  // as a host sets it
    }
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-10;
    return net;
}

// Solves c: every unit's output is finite, its MW and Mvar as given, and
// the units add up to the bus's solved output, its load and its injection
// at the solved voltages. At a bus under voltage control the units' MW are
// as scheduled.
void ExpectShares(const GenerationShareCase& c, const std::string& supply)
{
    const std::unique_ptr<Net> solved = CaseNet(c, supply);
    Net& net = *solved;
    const int index = net.Glob2IntBNum().at(c.bus);
    Bus& bus = net.Buses()[index];
    net.NewtonRaphson();
    ASSERT_TRUE(net.NRConverged()) << c.what;

    Complex sum;
    for (const ShareUnit& unit : c.units) {
        const Complex output = Unit(bus, unit.id).Output * net.PBase();
        const std::string what = std::string(c.what) + ", unit " + unit.id;
        EXPECT_TRUE(std::isfinite(output.real()) && std::isfinite(output.imag())) << what;
        EXPECT_TRUE(std::isfinite(net.GetGen(c.bus, unit.id).real())) << what;
        ExpectOutput(net.GetGen(c.bus, unit.id).real(), unit.p, c.tolerance, what + " MW");
        ExpectOutput(output.imag(), unit.q, c.tolerance, what + " Mvar");
        sum += output;
    }
    const Complex total = (bus.SumLoads() + net.NetInj(index)) * net.PBase();
    if (index == net.Swing()) {
        EXPECT_NEAR(sum.real(), total.real(), SumTolerance(total.real())) << c.what;
    }
    EXPECT_NEAR(sum.imag(), total.imag(), SumTolerance(total.imag())) << c.what;
}

// What a solution leaves in the network: every unit's output and every
// bus's voltage and generation.
std::vector<Complex> SolvedState(Net& net)
{
    std::vector<Complex> state;
    for (const Generator& gen : net.Gens())
        state.push_back(gen.Output);
    for (const Bus& bus : net.Buses()) {
        state.push_back(bus.V);
        state.push_back(bus.GenSum);
    }
    return state;
}

// Solves c ten times: the second and the tenth solution of the solved,
// unchanged network leave every output as the first did, bit for bit.
void ExpectResolvesKeepEverything(const GenerationShareCase& c, const std::string& supply)
{
    const std::unique_ptr<Net> net = CaseNet(c, supply);
    net->NewtonRaphson();
    ASSERT_TRUE(net->NRConverged()) << c.what;
    const std::vector<Complex> first = SolvedState(*net);
    for (int run = 2; run <= 10; ++run) {
        net->NewtonRaphson();
        ASSERT_TRUE(net->NRConverged()) << c.what << ", run " << run;
        if (run == 2 || run == 10) {
            EXPECT_EQ(SolvedState(*net), first) << c.what << ", run " << run;
        }
    }
}

}  // namespace

TEST(GenerationShares, EveryUnitOutputIsFiniteAndTheUnitsAddUpToTheirBus)
{
    for (const GenerationShareCase& c : GenerationShareCases())
        ExpectShares(c, "");
}

TEST(GenerationShares, AResolveOfASolvedNetworkKeepsEveryOutput)
{
    for (const GenerationShareCase& c : GenerationShareCases())
        ExpectResolvesKeepEverything(c, "");
}

// With supply costs the swing's 232.39 MW go at equal incremental cost,
// 20 + 0.08 p1 = 30 + 0.04 p2, and limits a host made infinite count as the
// finite stand-in, here 342.39 MW, not as limits that give no number; a
// re-solve keeps every output.
TEST(GenerationShares, AtLeastCostInfiniteLimitsGiveFiniteSharesThatAddUpToTheSwingBus)
{
    const double inf = HUGE_VAL;
    const GenerationShareCase c{"infinite limits set by a host, supply costs loaded",
                                1,
                                {{"'1 '", 150.0, -16.9, inf, -inf, inf, -inf, 160.80, -11.04},
                                 {"'2 '", 82.4, 0.0, 9999.0, -9999.0, 100.0, 10.0, 71.60, -5.51}},
                                0.01};
    const std::string supply = "1,'1 ',0,300,0,20,0.04\n1,'2 ',0,300,0,30,0.02\n";
    ExpectShares(c, supply);
    ExpectResolvesKeepEverything(c, supply);
}

// The records' limits decide whether a bus is held and what its units then
// give, whatever per-unit limits a host sets: bus 3 needs 25.1 Mvar, beyond
// its records' 8 (0 and 8 Mvar), so with unit '1 ''s QMax infinite it is
// still held there, each unit at its record's QT; a re-solve keeps every
// output.
TEST(GenerationShares, AHeldBusTakesTheRecordsLimitsBesideAnInfiniteQMax)
{
    const double inf = HUGE_VAL;
    const GenerationShareCase c{"QMax infinite, the record's QT 0",
                                3,
                                {{"'1 '", 0.0, 23.4, inf, 0.0, 0.0, 0.0, 0.0, 0.0},
                                 {"'2 '", 0.0, 0.0, 8.0, -5.0, 0.0, 0.0, 0.0, 8.0}},
                                0.0};
    ExpectShares(c, "");
    ExpectResolvesKeepEverything(c, "");
}
