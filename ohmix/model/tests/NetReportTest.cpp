// The solution report, raw output and production cost.

#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace solvertest;

namespace {

// Runs PrintFlows into a string stream so a test can compare the whole report as one text.
std::string Report(Net& net)
{
    std::ostringstream os;
    net.PrintFlows(os);
    return os.str();
}

// Runs PrintRaw into a string stream the same way, so tests can compare the raw-case text or read
// it back.
std::string Raw(Net& net)
{
    std::ostringstream os;
    net.PrintRaw(os);
    return os.str();
}

// Swing bus 1, load bus 2 behind two circuits, one of them out of service,
// a generator of cost 100 + 20 P + 0.5 P^2 ($, MW) on the swing bus.
std::unique_ptr<Net> SolvedTwoBus()
{
    auto net = NetFromRaw(RawCase({BusLine(1, 3, 0, 0, 1.02), BusLine(2, 1, 50, 20)},
                                  {GenLine(1, 0, 9999, -9999, 1.02)},
                                  {BranchLine(1, 2, 0.01, 0.1, 0.02),
                                   BranchLine(1, 2, 0.01, 0.1, 0.02, "' 2'", 0)}));
    net->NetName = "two.raw";
    // Replaces the cost curve read from the case, so the report's Generation Cost is this curve at
    // the solved output: 100 + 20 × 50.289 + 0.5 × 50.289² ≈ 2370.3.
    net->GenRecords[0].Cost = CostCurve({100.0, 20.0, 0.5}, 0.0, 999.0);
    // Mismatch limits far below the printed precision keep every digit of the expected report
    // settled.
    net->NRMaxPMis = 1e-10;
    net->NRMaxQMis = 1e-10;
    net->NewtonRaphson();
    return net;
}

} // namespace

TEST(NetReport, SolutionOutputOfTwoBuses)
{
    // Losses in the expected text follow from the sums: 50.289 − 50.000 = 0.289 Mw, while the I2X
    // loss of 2.892 Mvar exceeds the 0.862 Mvar gap between generation and load by about 2.03, the
    // charging of 0.02 pu at 1.02 and 0.99472 pu.
    auto net = SolvedTwoBus();
    // The out-of-service circuit gives no flow line.
    const std::string expected =
        "===============================================================================\n"
        "                                  Solution Output                              \n"
        "===============================================================================\n"
        " \n"
        "Input data file: two.raw\n"
        " \n"
        "0  100.0 / TEST CASE\n"
        "TITLE ONE\n"
        "TITLE TWO\n"
        " \n"
        "From   Volt.     Volt.     Mw        Mvar      Mw        Mvar     \n"
        "Bus    Mag.      Angle     Load      Load      Gen.      Gen.     \n"
        "------ --------- --------- --------- --------- --------- ---------\n"
        "To     Mw        Mvar     \n"
        "Bus    Flow      Flow     \n"
        "------ --------- ---------\n"
        " \n"
        "     1   1.02000   0.00000      0.00      0.00     50.29     20.86 \n"
        "     2     50.29     20.86 \n"
        " \n"
        "     2   0.99472  -2.71720     50.00     20.00      0.00      0.00 \n"
        "     1    -50.00    -20.00 \n"
        " \n"
        " \n"
        "Mw gen                 =    50.289\n"
        "Mvar gen               =    20.862\n"
        "Mw load                =    50.000\n"
        "Mvar load              =    20.000\n"
        "Total I2R Mw losses    =     0.289\n"
        "Total I2X Mvar losses  =     2.892\n"
        "Generation Cost        = 2370.285022\n"
        "===============================================================================\n"
        "                                    End of Output                              \n"
        "===============================================================================\n";
    EXPECT_EQ(Report(*net), expected);
}

TEST(NetReport, MissingHeaderLinesPrintAsEmptyLines)
{
    auto net = SolvedTwoBus();
    // Com holds the header lines; keeping only the first leaves the two title lines missing.
    net->Com.resize(1);
    const std::string report = Report(*net);
    // Each missing title line is printed as an empty line, so the header is still three lines and
    // the blank line before the table is kept.
    EXPECT_NE(report.find("Input data file: two.raw\n \n0  100.0 / TEST CASE\n\n\n \nFrom"),
              std::string::npos);
    EXPECT_EQ(Raw(*net).rfind("0  100.0 / TEST CASE\n\n\n", 0), 0u);
    net->Com.clear();
    // With no header lines at all, the raw text still opens with three empty lines.
    EXPECT_EQ(Raw(*net).rfind("\n\n\n", 0), 0u);
}

// A case with every section the printer writes: a transformer, a switched
// shunt and an area record.
TEST(NetReport, RawOutputReadsBackToTheSameText)
{
    auto net = NetFromRaw(RawCase(
        {BusLine(1, 3, 0, 0, 1.02), BusLine(2, 1, 50, 20), BusLine(3, 2, 10, 0, 1.01)},
        {GenLine(1, 0, 9999, -9999, 1.02), GenLine(3, 30, 50, -50, 1.01)},
        {BranchLine(1, 2, 0.01, 0.1, 0.02), BranchLine(2, 3, 0.0, 0.08, 0.0, "' 1'", 1, 1.025),
         BranchLine(1, 3, 0.02, 0.2, 0.01)},
        {"2, 3, ' 1', 3, 1.1, 0.9, 1.05, 0.95, 0.00625, 0"},
        {"2, 1, 1.1, 0.9, 0, 1.0, 15.0, 1, 15.0"}, {"1, 1, 0.0, 3.0, 'AREA1'"}));
    net->NewtonRaphson();
    const std::string raw = Raw(*net);
    // Printing a second time gives the same text, so the first print left nothing behind that
    // changes the output.
    EXPECT_EQ(Raw(*net), raw);
    for (const char* end : {"0 / END OF BUS DATA, BEGIN GENERATOR DATA\n",
                            "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA\n",
                            "0 / END OF SWITCHED SHUNT DATA\n"})
        EXPECT_NE(raw.find(end), std::string::npos) << end;

    // Reading the printed text back must find the transformer, shunt and area again and the same
    // solution within tolerance, and printing that network must give the identical text.
    auto again = NetFromRaw(raw);
    EXPECT_EQ(again->Transformers.size(), 1u);
    EXPECT_EQ(again->ShuntRecords.size(), 1u);
    EXPECT_EQ(again->AreaRecords.size(), 1u);
    EXPECT_NEAR(BusByNumber(*again, 2).VoltMag, BusByNumber(*net, 2).VoltMag, 1e-4);
    EXPECT_NEAR(again->GenRecords[0].PG(), net->GenRecords[0].PG(), 1e-3);
    EXPECT_EQ(Raw(*again), raw);
}

TEST(NetReport, ProductionCostEvaluatesEveryCurveAtItsOutput)
{
    auto net = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 2, 0, 0, 1.0)},
                                  {GenLine(1, 40), GenLine(2, 25, 99, -99, 1.0, 0)},
                                  {BranchLine(1, 2, 0.01, 0.1)}));
    net->GenRecords[0].Cost = CostCurve({100.0, 20.0, 0.5}, 0.0, 10.0);
    // Out of service: evaluated at 0 MW, its constant term still counts.
    net->GenRecords[1].Cost = CostCurve({7.0, 3.0}, 0.0, 0.0);
    // At 40 MW: 100 + 800 + 800 + 7 = 1707.
    const double expected = 100.0 + 20.0 * 40.0 + 0.5 * 40.0 * 40.0 + 7.0;
    EXPECT_DOUBLE_EQ(net->ProdCost(), expected);
    // ProdCost also leaves its result in ProductionCost.
    EXPECT_DOUBLE_EQ(net->ProductionCost, expected);
}

// Every study of a network without buses keeps to its (empty) sizes.
TEST(NetReport, NetworkWithoutBusesRunsEveryStudy)
{
    Net net;
    // Empty record lists with a base of 100 must still make a valid network, with zero buses.
    net.ReadPTI({}, {}, {}, {}, {}, {}, 100.0);
    ASSERT_TRUE(net.Valid);
    const TNT::Matrix<double> result = net.NewtonRaphson();
    // The result still has a first row: −1 in column 0, as for a case that was not solved, and 0
    // in column 3.
    EXPECT_EQ(result[0][0], -1);
    EXPECT_EQ(result[0][3], 0);
    EXPECT_EQ(net.Mismatch.num_rows(), 0);
    // Df of a network with no buses is exactly 1.0.
    EXPECT_EQ(net.Df(), 1.0);
    EXPECT_TRUE(net.DCFlow());
    EXPECT_EQ(net.DCFLOW.num_rows(), 0);
    EXPECT_TRUE(net.MakeSens());
    // LMPG still returns a matrix of one row although neither bus number exists.
    EXPECT_EQ(net.LMPG(1, 2, 1.0).num_rows(), 1);
    EXPECT_EQ(net.ProdCost(), 0.0);
    // The report is still printed, with zero totals.
    EXPECT_NE(Report(net).find("Mw gen                 =     0.000\n"), std::string::npos);
    // With no header lines, the raw text opens with the tab-separated header the printer makes
    // itself.
    EXPECT_EQ(Raw(net).rfind("0\t100/\t", 0), 0u);
}
