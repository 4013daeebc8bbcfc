// Generator records of buses that a solution holds at a reactive limit.

#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

using namespace solvertest;
using Complex = std::complex<double>;

namespace {

enum { Flag, MaxP, MaxQ, Iterations };

// The IEEE 14-bus case with 64.9 MW (50 MW more) at bus 14: generator buses
// 2, 6 and 8 cannot hold their set points within their reactive ranges.
std::string HeavyIeee14()
{
    std::ifstream in(SharedData("ieee14.raw"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

// Report lines hold two decimals.
constexpr double ReportDigits = 0.0051;

} // namespace

// Each held bus has one unit, which takes the limit and keeps its MW; the
// report, the records and a network built anew from them (as the editor's
// Save builds it) agree.
TEST(SolverHeldBusRecords, Ieee14HeldBusesWriteTheirLimits)
{
    auto net = NetFromRaw(HeavyIeee14());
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
        EXPECT_NEAR(records.imag(), h.qg, 1e-9) << "bus " << h.bus;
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

// Bus 2 with two units whose ranges stand 2 : 1 in MW (0..200, 0..100) and
// in Mvar (-10..20, -5..10), 60 MW scheduled as 30 + 30: held at either
// limit, each unit takes its share by range, as under voltage control.
TEST(SolverHeldBusRecords, UnitsOfAHeldBusShareByRange)
{
    struct Case {
        const char* what;
        double ql;  // Mvar withdrawn at bus 2
        int type;
        double q1, q2; // Mvar
    };
    const Case cases[] = {
        {"upper limit", 80.0, 5, 20.0, 10.0},
        {"lower limit", -80.0, 6, -10.0, -5.0},
    };
    for (const Case& c : cases) {
        auto net = NetFromRaw(RawCase(
            {BusLine(1, 3), BusLine(2, 2, 0, c.ql, 1.0)},
            {GenLine(1, 0), GenLine(2, 30, 20, -10, 1.0, 1, 200, 0, "'1 '"),
             GenLine(2, 30, 10, -5, 1.0, 1, 100, 0, "'2 '")},
            {BranchLine(1, 2, 0.01, 0.1)}));
        net->NRMaxPMis = net->NRMaxQMis = 1e-10;
        const TNT::Matrix<double> result = net->NewtonRaphson();
        ASSERT_EQ(result[0][Flag], 1) << c.what;
        ASSERT_LE(result[0][MaxQ], 1e-10) << c.what;
        EXPECT_EQ(BusByNumber(*net, 2).Type, c.type) << c.what;
        EXPECT_NEAR(net->GenRecords[1].PG(), 40.0, 1e-9) << c.what;
        EXPECT_NEAR(net->GenRecords[1].QG(), c.q1, 1e-9) << c.what;
        EXPECT_NEAR(net->GenRecords[2].PG(), 20.0, 1e-9) << c.what;
        EXPECT_NEAR(net->GenRecords[2].QG(), c.q2, 1e-9) << c.what;
        EXPECT_NEAR(ReportedGeneration(Report(*net), 2).imag(), c.q1 + c.q2, ReportDigits)
            << c.what;
    }
}
