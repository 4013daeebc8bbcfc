// Newton-Raphson solutions of cases holding what published raw cases hold:
// branch end shunts, switched shunts, branches out of service, phase
// shifters, off-nominal taps, metered-end bus numbers and generators at
// their reactive limits (isolated buses: IsolatedBusTest.cpp). The reference
// voltages are the main program's network model's solutions of the same
// records (ohmix/model, mismatch tolerances 1e-10).
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

// Swing bus 1 at 1.02 pu, loads at 2 and 3; the line 1 - 2 and the
// transformer 2 - 3 (ratio 1.03) carry end shunts at both ends.
RawCase EndShuntCase()
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.02), BusLine(2, 1, 40, 15), BusLine(3, 1, 25, 10)};
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    c.branches = {BranchLine(1, 2, 0.02, 0.1, 0.03, 0, 0, 1, "'1 '", {0.01, 0.05, 0.005, -0.02}),
                  BranchLine(2, 3, 0.005, 0.08, 0, 1.03, 0, 1, "'1 '", {0.002, 0.03, 0.001, 0.04}),
                  BranchLine(1, 3, 0.03, 0.15, 0.02)};
    return c;
}

// On a 50 MVA base: a capacitor of 25 Mvar at load bus 3 and a reactor of
// 8 Mvar at generator bus 2, whose generator reaches its upper limit of
// 12 Mvar.
RawCase SwitchedShuntCase()
{
    RawCase c;
    c.base = 50.0;
    c.buses = {BusLine(1, 3), BusLine(2, 2, 10, 5, 0, 0, 1.03), BusLine(3, 1, 60, 30)};
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 30, 0, 12, -10)};
    c.branches = {BranchLine(1, 2, 0.01, 0.08, 0.02), BranchLine(2, 3, 0.02, 0.12, 0.02),
                  BranchLine(1, 3, 0.015, 0.1, 0.01)};
    c.shunts = {ShuntLine(3, 25.0), ShuntLine(2, -8.0)};
    return c;
}

// A second circuit 1 - 2 and the line 1 - 3 out of service, the circuit
// with end shunts that must not count.
RawCase OutOfServiceCase()
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.04), BusLine(2, 1, 70, 25), BusLine(3, 1, 30, 10)};
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    c.branches = {BranchLine(1, 2, 0.02, 0.06, 0.03),
                  BranchLine(1, 2, 0.02, 0.06, 0.03, 0, 0, 0, "'2 '", {0.1, 0.5, 0.1, 0.5}),
                  BranchLine(2, 3, 0.05, 0.2, 0.02), BranchLine(1, 3, 0.01, 0.05, 0, 0, 0, 0)};
    return c;
}

// A phase shifter 1 -> 2 of 6 degrees beside the path 1 - 3 - 2, and a
// transformer 3 - 4 of ratio 0.97 and -3 degrees.
RawCase PhaseShifterCase()
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1, 60, 10), BusLine(3, 1, 20, 5), BusLine(4, 1, 10, 5)};
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    c.branches = {BranchLine(1, 2, 0.0, 0.1, 0, 1.0, 6.0), BranchLine(1, 3, 0.01, 0.1),
                  BranchLine(3, 2, 0.01, 0.1), BranchLine(3, 4, 0.002, 0.05, 0, 0.97, -3.0)};
    return c;
}

// Metered ends marked by minus signs, one on a transformer with end shunts.
RawCase MeteredEndCase()
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1, 30, 10), BusLine(3, 1, 20, 5)};
    c.gens = {GenLine(1, "'1 '", 0, 0)};
    c.branches = {BranchLine(1, -2, 0.01, 0.1, 0.02),
                  BranchLine(-2, 3, 0.01, 0.08, 0, 1.02, 0, 1, "'1 '", {0.001, 0.02, 0.002, 0.01}),
                  BranchLine(3, 1, 0.02, 0.15, 0.01)};
    return c;
}

// The IEEE 14-bus case with bus 3's reactive upper limit cut from 40 to 10 Mvar.
std::string Ieee14LimitedText()
{
    std::string text = Ieee14Text();
    const std::string limits = "    23.400,    40.000,";
    text.replace(text.find(limits), limits.size(), "    23.400,    10.000,");
    return text;
}

std::unique_ptr<Net> SolvedNet(const std::string& text)
{
    std::istringstream in(text);
    auto net = std::make_unique<Net>(in);
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-10;
    EXPECT_LT(net->NewtonRaphson(), net->NRMaxIter());
    return net;
}

// A bus's solved |V| (pu) and angle (degrees) and its type afterwards.
struct BusRow {
    int bus;
    double vm, va;
    int type;
};

void ExpectSolution(const Net& net, const std::vector<BusRow>& rows, const std::string& what)
{
    ASSERT_EQ(net.Buses().size(), rows.size()) << what;
    for (const BusRow& row : rows) {
        const Bus& bus = net.Buses()[net.Glob2IntBNum().at(row.bus)];
        EXPECT_NEAR(bus.V.real(), row.vm, 1e-8) << what << ", bus " << row.bus;
        EXPECT_NEAR(bus.V.imag(), DegToRad(row.va), 1e-8) << what << ", bus " << row.bus;
        EXPECT_EQ(bus.Type, row.type) << what << ", bus " << row.bus;
    }
}

std::vector<BusRow> Ieee14Rows()
{
    return {{1, 1.060000000000, 0.000000000000, 3},    {2, 1.045000000000, -4.982589141975, 2},
            {3, 1.010000000000, -12.725099938268, 2},  {4, 1.017670853692, -10.312901092332, 1},
            {5, 1.019513859819, -8.773853898295, 1},   {6, 1.070000000000, -14.220946463702, 2},
            {7, 1.061519532491, -13.359627365346, 1},  {8, 1.090000000000, -13.359627365346, 2},
            {9, 1.055931720637, -14.938521295229, 1},  {10, 1.050984625000, -15.097288463071, 1},
            {11, 1.056906518540, -14.790622031322, 1}, {12, 1.055188563197, -15.075584520424, 1},
            {13, 1.050381713629, -15.156276336222, 1}, {14, 1.035529945854, -16.033644529206, 1}};
}

TEST(CaseSolutions, AgreeWithTheMainModel)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<BusRow> solution;
    };
    const Case cases[] = {
        {"IEEE 14", Ieee14Text(), Ieee14Rows()},
        {"IEEE 14, bus 3 limited",
         Ieee14LimitedText(),
         {{1, 1.060000000000, 0.000000000000, 3},    {2, 1.042752463850, -4.952769414067, 5},
          {3, 0.991983702086, -12.566632828418, 5},  {4, 1.012506625675, -10.304600944697, 1},
          {5, 1.015962491614, -8.774320386390, 1},   {6, 1.070000000000, -14.259426663742, 2},
          {7, 1.059178490110, -13.364697101604, 1},  {8, 1.090000000000, -13.364697101604, 2},
          {9, 1.053678049616, -14.945840969634, 1},  {10, 1.049116520848, -15.109683829264, 1},
          {11, 1.055951514291, -14.814624996376, 1}, {12, 1.055017391040, -15.113592628631, 1},
          {13, 1.050050000366, -15.190062486817, 1}, {14, 1.034088726163, -16.054859268610, 1}}},
        {"end shunts",
         EndShuntCase().Text(),
         {{1, 1.020000000000, 0.000000000000, 3},
          {2, 1.009184929324, -2.124838094279, 1},
          {3, 0.988044777315, -2.057201762590, 1}}},
        {"switched shunts",
         SwitchedShuntCase().Text(),
         {{1, 1.000000000000, 0.000000000000, 3},
          {2, 0.994252758858, -0.472360210447, 5},
          {3, 0.978752396373, -4.005898246623, 1}}},
        {"branches out of service",
         OutOfServiceCase().Text(),
         {{1, 1.040000000000, 0.000000000000, 3},
          {2, 0.998212186395, -2.958281460968, 1},
          {3, 0.962091261011, -6.269036663695, 1}}},
        {"phase shifter",
         PhaseShifterCase().Text(),
         {{1, 1.000000000000, 0.000000000000, 3},
          {2, 0.983746734932, -6.932389260178, 1},
          {3, 0.983307648776, -4.291059687159, 1},
          {4, 1.011037114989, -1.564987156319, 1}}},
        {"metered ends",
         MeteredEndCase().Text(),
         {{1, 1.000000000000, 0.000000000000, 3},
          {2, 0.995456856456, -1.695650673617, 1},
          {3, 0.980826746360, -1.705562713814, 1}}},
    };
    for (const Case& c : cases)
        ExpectSolution(*SolvedNet(c.text), c.solution, c.what);
}

// Bus 9's 19 Mvar capacitor of the IEEE 14-bus case, written as a switched
// shunt or as the from-end shunt BI = 0.19 pu of the branch 9 - 10 in place
// of the bus record's BL, is the same admittance: the same solution.
TEST(CaseSolutions, AShuntSolvesAlikeInEachRecordThatCanHoldIt)
{
    const std::string bus9 = "29.500,    16.600,     0.000,    19.000,";
    const std::string bus9Bare = "29.500,    16.600,     0.000,     0.000,";
    const std::string shuntEnd = "0 / END OF SWITCHED SHUNT DATA";
    const std::string branch910 = "0.08450,  0.00000,   0.00,   0.00,   0.00,0.00000,000.000, 0.00000, 0.00000,";
    const std::string branch910Shunt = "0.08450,  0.00000,   0.00,   0.00,   0.00,0.00000,000.000, 0.00000, 0.19000,";
    const auto replaced = [](std::string text, const std::string& what, const std::string& by) {
        const std::size_t at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return at == std::string::npos ? text : text.replace(at, what.size(), by);
    };
    const std::string bare = replaced(Ieee14Text(), bus9, bus9Bare);
    const std::string switched = replaced(bare, shuntEnd, ShuntLine(9, 19.0) + "\n" + shuntEnd);
    const std::string branchEnd = replaced(bare, branch910, branch910Shunt);
    ExpectSolution(*SolvedNet(switched), Ieee14Rows(), "switched shunt");
    ExpectSolution(*SolvedNet(branchEnd), Ieee14Rows(), "branch end shunt");
}

}  // namespace
