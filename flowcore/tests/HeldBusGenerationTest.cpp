// What a solution gives the generators of a bus held at a reactive limit,
// and units without a summed range.
#include "FlowcoreTestCases.h"
#include "Ieee14HeldBus.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

Bus& BusOf(Net& net, int number)
{
    return net.Buses()[net.Glob2IntBNum().at(number)];
}

// The generation (MW, Mvar) on bus `number`'s line of the report.
Complex ReportedGeneration(Net& net, int number)
{
    std::ostringstream report;
    net.PrintFlows(report);
    std::istringstream lines(report.str());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int bus;
        double vm, va, pl, ql, pg, qg;
        if (fields >> bus >> vm >> va >> pl >> ql >> pg >> qg && bus == number)
            return {pg, qg};
    }
    return {-1e9, -1e9};
}

// Bus 2 with a second unit: held at its upper limit of 80 Mvar, each unit
// gives its own limit (50 and 30 Mvar) and keeps its MW (40 and 20), as an
// established power-flow program solves it; the bus sums, GetGen and the
// report agree.
TEST(HeldBusGeneration, Ieee14UnitsOfAHeldBusTakeTheirOwnLimits)
{
    std::istringstream in(Ieee14WithHeldBus2(Ieee14Text()));
    Net net(in);
    EXPECT_LT(net.NewtonRaphson(), net.NRMaxIter());
    Bus& bus = BusOf(net, 2);
    EXPECT_EQ(bus.Type, 5);
    EXPECT_NEAR(bus.V.real(), Ieee14HeldBus2Magnitude, 5e-6);
    ASSERT_EQ(bus.GenPtrs.size(), 2u);
    EXPECT_EQ(bus.GenPtrs[0]->Output, Complex(40.0, 50.0) / 100.0);
    EXPECT_EQ(bus.GenPtrs[1]->Output, Complex(20.0, 30.0) / 100.0);
    EXPECT_EQ(bus.GenSum.imag(), bus.QMaxSum);
    EXPECT_NEAR(net.GetGen(2, "'1 '").real(), 40.0, 1e-12);
    EXPECT_NEAR(net.GetGen(2, "'2 '").real(), 20.0, 1e-12);
    EXPECT_NEAR(net.GetGen(2, "'2 '").imag(), 80.0, 1e-12);
    const Complex reported = ReportedGeneration(net, 2);
    EXPECT_NEAR(reported.real(), 60.0, 0.0051);
    EXPECT_NEAR(reported.imag(), 80.0, 0.0051);
}

// Bus 2 with two units whose reactive ranges are alike (35 Mvar) but whose
// limits are not (-7..28, 0..35), of 116 and 30 MW, and a third out of
// service: held at either limit, each in service takes its own limit and
// keeps its MW; the third keeps its output.
TEST(HeldBusGeneration, UnitsOfAHeldBusTakeTheirOwnLimitAndKeepTheirMW)
{
    struct Case {
        const char* what;
        double ql;  // Mvar withdrawn at bus 2
        int type;
        double q1, q2;  // Mvar
    };
    const Case cases[] = {
        {"upper limit", 80.0, 5, 28.0, 35.0},
        {"lower limit", -80.0, 6, -7.0, 0.0},
    };
    for (const Case& c : cases) {
        RawCase raw;
        raw.buses = {BusLine(1, 3), BusLine(2, 2, 0, c.ql)};
        raw.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 116, 0, 28, -7, 200, 0),
                    GenLine(2, "'2 '", 30, 0, 35, 0, 100, 0), GenLine(2, "'3 '", 33, 7, 50, -50, 100, 0, 0)};
        raw.branches = {BranchLine(1, 2, 0.01, 0.1)};
        auto net = ReadNet(raw);
        net->NRMaxPMis() = net->NRMaxQMis() = 1e-10;
        EXPECT_LT(net->NewtonRaphson(), net->NRMaxIter()) << c.what;
        const Bus& bus = BusOf(*net, 2);
        EXPECT_EQ(bus.Type, c.type) << c.what;
        EXPECT_EQ(bus.GenPtrs[0]->Output, Complex(116.0, c.q1) / 100.0) << c.what;
        EXPECT_EQ(bus.GenPtrs[1]->Output, Complex(30.0, c.q2) / 100.0) << c.what;
        EXPECT_EQ(bus.GenPtrs[2]->Output, Complex(33.0, 7.0) / 100.0) << c.what;
        EXPECT_NEAR(ReportedGeneration(*net, 2).imag(), c.q1 + c.q2, 0.0051) << c.what;
    }
}

// Units of fixed output (PT = PB, QT = QB) at the swing bus, 30 and 10 MW,
// 12 and 4 Mvar: each keeps what it had and takes half of the change in the
// bus's generation; at a voltage-controlled bus fixed units keep their MW.
TEST(HeldBusGeneration, FixedUnitsKeepWhatTheyHadAndShareTheChange)
{
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 2), BusLine(3, 1, 200, 50)};
    raw.gens = {GenLine(1, "'1 '", 30, 12, 12, 12, 30, 30), GenLine(1, "'2 '", 10, 4, 4, 4, 10, 10),
                GenLine(2, "'1 '", 30, 0, 100, -100, 30, 30), GenLine(2, "'2 '", 90, 0, 100, -100, 90, 90)};
    raw.branches = {BranchLine(1, 2, 0.01, 0.1), BranchLine(2, 3, 0.01, 0.1), BranchLine(1, 3, 0.01, 0.1)};
    auto net = ReadNet(raw);
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-10;
    EXPECT_LT(net->NewtonRaphson(), net->NRMaxIter());
    const Bus& swing = BusOf(*net, 1);
    EXPECT_GT(swing.GenSum.real(), 0.8);
    const Complex change = (swing.GenSum - Complex(0.4, 0.16)) / 2.0;
    EXPECT_NEAR(std::abs(swing.GenPtrs[0]->Output - (Complex(0.3, 0.12) + change)), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(swing.GenPtrs[1]->Output - (Complex(0.1, 0.04) + change)), 0.0, 1e-12);
    const Bus& pv = BusOf(*net, 2);
    EXPECT_EQ(pv.Type, 2);
    EXPECT_EQ(pv.GenPtrs[0]->Output.real(), 30.0 / 100.0);
    EXPECT_EQ(pv.GenPtrs[1]->Output.real(), 90.0 / 100.0);
}

}  // namespace
