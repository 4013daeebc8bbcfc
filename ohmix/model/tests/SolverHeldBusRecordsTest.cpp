// Generator records of buses that a solution holds at a reactive limit.

#include "Ieee14HeldBus.h"
#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace solvertest;
using Complex = std::complex<double>;

namespace {

enum { Flag, MaxP, MaxQ, Iterations };

// The IEEE 14-bus case with 64.9 MW (50 MW more) at bus 14: generator buses
// 2, 6 and 8 cannot hold their set points within their reactive ranges.
std::string HeavyIeee14Text()
{
    std::string text = Ieee14Text();
    const std::string bus14 = "     14, 1,    14.900,";
    const std::size_t at = text.find(bus14);
    if (at != std::string::npos)
        text.replace(at, bus14.size(), "     14, 1,    64.900,");
    return text;
}

std::string Report(Net& net)
{
    std::ostringstream os;
    net.PrintFlows(os);
    return os.str();
}

// The generation (MW, Mvar) of bus `number` on its line of a report.
Complex ReportedGeneration(const std::string& report, int number)
{
    std::istringstream lines(report);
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

// The sum of the generator records (MW, Mvar) of bus `number`.
Complex RecordGeneration(const Net& net, int number)
{
    Complex sum;
    for (const PTIGenerator& gen : net.GenRecords)
        if (gen.I() == number)
            sum += Complex(gen.PG(), gen.QG());
    return sum;
}

// The generator records of a network's raw case as printed (SSNetPrint),
// read back.
std::vector<PTIGenerator> PrintedGenerators(Net& net)
{
    std::ostringstream raw;
    EXPECT_TRUE(net.PrintRaw(raw));
    return NetFromRaw(raw.str())->GenRecords;
}

// Report lines hold two decimals.
constexpr double ReportDigits = 0.0051;

} // namespace

// Each held bus has one unit, which takes its limit and keeps its MW; the
// report, the records and a network built anew from them (as the editor's
// Save builds it) agree.
TEST(SolverHeldBusRecords, Ieee14HeldBusesWriteTheirLimits)
{
    auto net = NetFromRaw(HeavyIeee14Text());
    ASSERT_TRUE(net->Valid);
    net->NRMaxPMis = net->NRMaxQMis = 1e-8;
    const TNT::Matrix<double> result = net->NewtonRaphson();
    ASSERT_EQ(result[0][Flag], 1);
    ASSERT_LE(result[0][MaxP], 1e-8);
    ASSERT_LE(result[0][MaxQ], 1e-8);
    EXPECT_NEAR(BusByNumber(*net, 14).LoadSum.real(), 0.649, 1e-12);

    struct Held {
        int bus;
        double pg, qg; // MW, Mvar
    };
    const Held held[] = {{2, 40.0, 50.0}, {6, 0.0, 24.0}, {8, 0.0, 24.0}};
    const std::string report = Report(*net);
    for (const Held& h : held) {
        EXPECT_EQ(BusByNumber(*net, h.bus).Type, 5) << "bus " << h.bus;
        const Complex records = RecordGeneration(*net, h.bus);
        EXPECT_EQ(records.real(), h.pg) << "bus " << h.bus;
        EXPECT_EQ(records.imag(), h.qg) << "bus " << h.bus;
        const Complex reported = ReportedGeneration(report, h.bus);
        EXPECT_NEAR(reported.real(), h.pg, ReportDigits) << "bus " << h.bus;
        EXPECT_NEAR(reported.imag(), h.qg, ReportDigits) << "bus " << h.bus;
    }

    std::vector<PTIBus*> buses;
    for (PTIBus& bus : net->BusRecords)
        buses.push_back(&bus);
    std::vector<PTILoad*> loads;
    for (PTILoad& load : net->LoadRecords)
        loads.push_back(&load);
    std::vector<PTIGenerator*> gens;
    for (PTIGenerator& gen : net->GenRecords)
        gens.push_back(&gen);
    std::vector<PTIBranch*> branches;
    for (PTIBranch& branch : net->BranchRecords)
        branches.push_back(&branch);
    Net rebuilt;
    ASSERT_TRUE(rebuilt.ReadPTI(buses, loads, gens, branches, {}, {}, net->PBase));
    const std::string rebuiltReport = Report(rebuilt);
    for (const Held& h : held)
        EXPECT_NEAR(ReportedGeneration(rebuiltReport, h.bus).imag(), h.qg, ReportDigits)
            << "bus " << h.bus;
}

// Bus 2 with a second unit: held at its upper limit of 80 Mvar, each unit
// gives its own limit (50 and 30 Mvar) and keeps its MW (40 and 20), as an
// established power-flow program solves it. The records, the report and the
// raw case printed agree.
TEST(SolverHeldBusRecords, Ieee14UnitsOfAHeldBusTakeTheirOwnLimits)
{
    auto net = NetFromRaw(Ieee14WithHeldBus2(Ieee14Text()));
    ASSERT_TRUE(net->Valid);
    const TNT::Matrix<double> result = net->NewtonRaphson();
    ASSERT_EQ(result[0][Flag], 1);
    const Bus& bus = BusByNumber(*net, 2);
    EXPECT_EQ(bus.Type, 5);
    EXPECT_NEAR(bus.VoltMag, Ieee14HeldBus2Magnitude, 5e-6);
    EXPECT_NEAR(bus.GenSum.imag(), 0.8, 1e-15);

    const std::vector<PTIGenerator> printed = PrintedGenerators(*net);
    ASSERT_EQ(printed.size(), net->GenRecords.size());
    const Complex units[] = {{40.0, 50.0}, {20.0, 30.0}};
    for (int k = 0; k < 2; ++k) {
        for (const PTIGenerator& gen : {net->GenRecords[1 + k], printed[1 + k]}) {
            EXPECT_EQ(gen.I(), 2);
            EXPECT_EQ(gen.PG(), units[k].real()) << gen.ID();
            EXPECT_EQ(gen.QG(), units[k].imag()) << gen.ID();
        }
    }
    const Complex reported = ReportedGeneration(Report(*net), 2);
    EXPECT_NEAR(reported.real(), 60.0, ReportDigits);
    EXPECT_NEAR(reported.imag(), 80.0, ReportDigits);
}

// Bus 2 with two units whose reactive ranges are alike (35 Mvar) but whose
// limits are not (-7..28, 0..35), of 116 and 30 MW in ranges 0..200 and
// 0..100, and a third out of service: held at either limit, each in service
// takes its own limit and keeps its MW, exactly as the records hold them
// (116 / 100 * 100 and 28 / 100 * 100 are not 116 and 28); the third keeps
// its record.
TEST(SolverHeldBusRecords, UnitsOfAHeldBusTakeTheirOwnLimitAndKeepTheirMW)
{
    struct Case {
        const char* what;
        double ql;  // Mvar withdrawn at bus 2
        int type;
        double q1, q2; // Mvar
    };
    const Case cases[] = {
        {"upper limit", 80.0, 5, 28.0, 35.0},
        {"lower limit", -80.0, 6, -7.0, 0.0},
    };
    for (const Case& c : cases) {
        auto net = NetFromRaw(RawCase(
            {BusLine(1, 3), BusLine(2, 2, 0, c.ql, 1.0)},
            {GenLine(1, 0), GenLine(2, 116, 28, -7, 1.0, 1, 200, 0, "'1 '"),
             GenLine(2, 30, 35, 0, 1.0, 1, 100, 0, "'2 '"), GenLine(2, 33, 50, -50, 1.0, 0, 100, 0, "'3 '")},
            {BranchLine(1, 2, 0.01, 0.1)}));
        net->GenRecords[3].QG() = 7.0;
        net->NRMaxPMis = net->NRMaxQMis = 1e-10;
        const TNT::Matrix<double> result = net->NewtonRaphson();
        ASSERT_EQ(result[0][Flag], 1) << c.what;
        ASSERT_LE(result[0][MaxQ], 1e-10) << c.what;
        EXPECT_EQ(BusByNumber(*net, 2).Type, c.type) << c.what;
        EXPECT_EQ(net->GenRecords[1].PG(), 116.0) << c.what;
        EXPECT_EQ(net->GenRecords[1].QG(), c.q1) << c.what;
        EXPECT_EQ(net->GenRecords[2].PG(), 30.0) << c.what;
        EXPECT_EQ(net->GenRecords[2].QG(), c.q2) << c.what;
        EXPECT_EQ(net->GenRecords[3].PG(), 33.0) << c.what;
        EXPECT_EQ(net->GenRecords[3].QG(), 7.0) << c.what;
        const Complex reported = ReportedGeneration(Report(*net), 2);
        EXPECT_NEAR(reported.real(), 146.0, ReportDigits) << c.what;
        EXPECT_NEAR(reported.imag(), c.q1 + c.q2, ReportDigits) << c.what;
    }
}

// Units of fixed output (PT = PB): at a voltage-controlled bus 2, of 90 and
// 220 MW, each keeps its MW exactly (the share 3.1 * (0.9 / 3.1) is not 0.9,
// and 2.2 * 100 is not 220); at the swing bus, of 30 and 10 MW, each keeps
// what it had and takes half of the change in the bus's generation.
TEST(SolverHeldBusRecords, FixedUnitsKeepWhatTheyHad)
{
    auto net = NetFromRaw(RawCase(
        {BusLine(1, 3), BusLine(2, 2, 0, 0, 1.0), BusLine(3, 1, 400, 50)},
        {GenLine(1, 30, 9999, -9999, 1.0, 1, 30, 30, "'1 '"), GenLine(1, 10, 9999, -9999, 1.0, 1, 10, 10, "'2 '"),
         GenLine(2, 90, 100, -100, 1.0, 1, 90, 90, "'1 '"), GenLine(2, 220, 100, -100, 1.0, 1, 220, 220, "'2 '")},
        {BranchLine(1, 2, 0.01, 0.1), BranchLine(2, 3, 0.01, 0.1), BranchLine(1, 3, 0.01, 0.1)}));
    net->NRMaxPMis = net->NRMaxQMis = 1e-10;
    const TNT::Matrix<double> result = net->NewtonRaphson();
    ASSERT_EQ(result[0][Flag], 1);
    EXPECT_EQ(BusByNumber(*net, 2).Type, 2);
    EXPECT_EQ(net->GenRecords[2].PG(), 90.0);
    EXPECT_EQ(net->GenRecords[3].PG(), 220.0);
    EXPECT_NE(net->GenRecords[2].QG(), 0.0);

    const double swing = 100.0 * BusByNumber(*net, 1).GenSum.real();
    EXPECT_GT(swing, 80.0);
    EXPECT_NEAR(net->GenRecords[0].PG(), 30.0 + (swing - 40.0) / 2, 1e-9);
    EXPECT_NEAR(net->GenRecords[1].PG(), 10.0 + (swing - 40.0) / 2, 1e-9);
}
