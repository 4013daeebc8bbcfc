// The solution report and the raw case printer.
#include "FlowcoreTestCases.h"
#include "RawCaseRecords.h"

#include <gtest/gtest.h>

using namespace flowcore_test;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Report(Net& net)
{
    std::ostringstream out;
    EXPECT_TRUE(net.PrintFlows(out));
    return Lines(out.str());
}

// Swing bus 1 at 1.06 pu generating 2.324 - j0.169 pu, flow to bus 2 of
// 1.5688 - j0.204 pu, a total reactive loss of -0.123456 pu.
std::unique_ptr<Net> ReportCase()
{
    RawCase c = TwoBusCase();
    c.buses[0] = BusLine(1, 3, 0, 0, 0, 0, 1.06, 0.0);
    auto net = ReadNet(c);
    net->Buses()[0].GenSum = {2.324, -0.169};
    net->LineFlows();
    net->Buses()[0].Flows[0] = {1.5688, -0.204};
    net->TotalLoss() = {0.0, -0.123456};
    return net;
}

TEST(Report, LayoutOfBannerHeadingsBusAndBranchLines)
{
    auto net = ReportCase();
    const std::vector<std::string> lines = Report(*net);
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], std::string(79, '='));
    EXPECT_EQ(lines[1].size(), 79u);
    EXPECT_EQ(lines[1], std::string(34, ' ') + "Solution Output" + std::string(30, ' '));
    EXPECT_EQ(lines[4], "Input data file: unknown");
    EXPECT_EQ(lines[6], "0 100");
    EXPECT_EQ(lines[7], "TITLE ONE");
    EXPECT_EQ(lines[10], "From   Volt.     Volt.     Mw        Mvar      Mw        Mvar     ");
    EXPECT_EQ(lines[15], "------ --------- ---------");
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[17], "     1   1.06000   0.00000      0.00      0.00    232.40    -16.90 ");
    EXPECT_EQ(lines[18], "     2    156.88    -20.40 ");
    // Bus 2's block lists the same branch with bus 1 as its far end.
    EXPECT_EQ(lines[19], "");
    EXPECT_EQ(lines[20].substr(0, 46), "     2   1.00000   0.00000     50.00     20.00");
    EXPECT_EQ(lines[21].substr(0, 7), "     1 ");
}

TEST(Report, TotalsCostAndClosingBanner)
{
    auto net = ReportCase();
    const std::vector<std::string> lines = Report(*net);
    const std::size_t n = lines.size();
    EXPECT_EQ(lines[n - 12], "");
    EXPECT_EQ(lines[n - 11], "");
    EXPECT_EQ(lines[n - 10], "Mw gen                 =   232.400");
    EXPECT_EQ(lines[n - 9], "Mvar gen               =   -16.900");
    EXPECT_EQ(lines[n - 7], "Mvar load              =    20.000");
    EXPECT_EQ(lines[n - 5], "Total I2X Mvar losses  =    12.346");
    EXPECT_EQ(lines[n - 4], "Generation Cost        = 0.000");
    EXPECT_EQ(lines[n - 3], std::string(79, '='));
    EXPECT_EQ(lines[n - 2], std::string(36, ' ') + "End of Output" + std::string(30, ' '));
}

TEST(Report, WideNumbersPushTheLineAndTheStreamKeepsItsFlags)
{
    auto net = ReportCase();
    net->Buses()[0].V = {1.0, DegToRad(-123.456789)};
    std::ostringstream out;
    out.setf(std::ios_base::left | std::ios_base::scientific);
    const std::ios_base::fmtflags before = out.flags();
    net->PrintFlows(out);
    EXPECT_EQ(out.flags(), before);
    EXPECT_EQ(out.precision(), 3);
    EXPECT_NE(out.str().find("     1   1.00000 -123.45679 "), std::string::npos);
}

TEST(Report, NetworkWithoutFlowsOrHeader)
{
    // A host's own records: no header lines.
    RawCaseRecords records;
    std::istringstream in(TwoBusCase().Text());
    records.Parse(in);
    Net host;
    host.ReadPTI(records.buses, records.gens, records.branches, records.shunts, records.adjustments,
                 records.base);
    const std::vector<std::string> lines = Report(host);
    // Banner (3), empty, name, empty, three empty header lines, empty, six
    // heading lines, two bus blocks (an empty line and the bus line each),
    // two empty lines, six totals, cost, banner (3).
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[4], "Input data file: none");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[22], "Mw gen                 =     0.000");

    // Read but never solved: no flows yet, so no branch lines.
    auto unsolved = ReadNet(TwoBusCase());
    const std::vector<std::string> unsolvedLines = Report(*unsolved);
    EXPECT_EQ(unsolvedLines[16], "");
    EXPECT_EQ(unsolvedLines[18], "");
    EXPECT_EQ(unsolvedLines[17].substr(0, 6), "     1");
}

TEST(PrintRaw, BusLinesCarryThePresentVoltagesSwingFirst)
{
    RawCase c;
    c.buses = {BusLine(5, 1, 10, 2, 1.5, 2.5, 0.98, -3.5, "'BUS5'"), BusLine(7, 3, 0, 0, 0, 0, 1.02, 0.0)};
    c.gens = {GenLine(7, "'1 '", 10, 2)};
    c.branches = {BranchLine(7, 5, 0.01, 0.1)};
    auto net = ReadNet(c);
    std::ostringstream out;
    EXPECT_TRUE(net->PrintRaw(out));
    std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "0 100");
    EXPECT_EQ(lines[3].substr(0, 10), "         7");
    EXPECT_EQ(lines[4], "         5,    'BUS5', 100.0000,1,    1.5000,    2.5000,   1,   1, 0.9800,  -3.5000");
    EXPECT_EQ(lines[5], "0 / END OF BUS DATA");
    EXPECT_EQ(lines[13], "0 / END OF SWITCHED SHUNT DATA");
    EXPECT_EQ(out.precision(), 4);

    // After a solution the bus lines change; the generator record does not.
    const std::string genLine = lines[6];
    net->NewtonRaphson();
    std::ostringstream solved;
    net->PrintRaw(solved);
    lines = Lines(solved.str());
    EXPECT_NE(lines[4].substr(lines[4].size() - 18), " 0.9800,  -3.5000");
    EXPECT_EQ(lines[6], genLine);
    // The solved voltage reads back as held, not cut to four decimals.
    const Bus& bus5 = net->Buses()[1];
    const std::size_t angleAt = lines[4].rfind(',');
    const std::size_t magnitudeAt = lines[4].rfind(',', angleAt - 1);
    EXPECT_EQ(std::stod(lines[4].substr(magnitudeAt + 1)), bus5.V.real());
    EXPECT_EQ(std::stod(lines[4].substr(angleAt + 1)), RadToDeg(bus5.V.imag()));
    EXPECT_GT(lines[4].size() - angleAt, 10u);
}

TEST(PrintRaw, AShortHeaderPrintsEmptyLines)
{
    Net empty;
    std::ostringstream out;
    empty.PrintRaw(out);
    EXPECT_EQ(out.str(), std::string(10, '\n'));
}

}  // namespace
