// What a power flow gives each unit of a bus: the cases of
// GenerationShareCases.h, solved by flowcore. A unit's own MW and Mvar are
// its Output.

#include "FlowcoreTestCases.h"
#include "GenerationShareCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>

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

void ExpectOutput(double output, double expected, double tolerance, const std::string& what)
{
    if (std::isnan(expected))
        return;
    if (tolerance == 0.0)
        EXPECT_EQ(output, expected) << what;
    else
        EXPECT_NEAR(output, expected, tolerance) << what;
}

}  // namespace

// The bus's solved output is its load and its injection at the solved
// voltages; at a bus under voltage control the units' MW are as scheduled.
TEST(GenerationShares, EveryUnitOutputIsFiniteAndTheUnitsAddUpToTheirBus)
{
    for (const GenerationShareCase& c : GenerationShareCases()) {
        std::istringstream in(Ieee14WithUnits(Ieee14Text(), c));
        Net net(in);
        const int index = net.Glob2IntBNum().at(c.bus);
        Bus& bus = net.Buses()[index];
        for (const ShareUnit& unit : c.units) {
            Generator& gen = Unit(bus, unit.id);
            for (auto [limit, field] : {std::pair{unit.pt, &gen.PMax}, std::pair{unit.qt, &gen.QMax},
                                        std::pair{unit.qb, &gen.QMin}})
                if (std::isinf(limit))
                    *field = limit;  // as a host sets it
        }
        net.NRMaxPMis() = net.NRMaxQMis() = 1e-10;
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
}
