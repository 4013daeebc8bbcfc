/*
 * Tests how Net reads supply and demand lines into the cost curves of generators and loads once a
 * raw case has built the network. The fixture builds swing bus 1 and bus 7, which has one load and
 * three generators whose identifiers differ only in spacing, so GenCurve(0), (1) and (2) show
 * which identifier a line reached. A curve that no line reached keeps the raw-read CostCurve({0,
 * 0, 0}, 0, 0). Reports are checked through ConsoleCapture, and WriteCostLine's layout is checked
 * against what the readers accept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "CostLine.h"
#include "Net.h"

#include "FailingStream.h"
#include "ModelTestSupport.h"

using namespace modeltest;

class SupplyDemandTest : public testing::Test {
protected:
    void SetUp() override
    {
        RawCase raw;
        // Bus 7 is listed second, so it is net.Buses[1], and its 10 MW, 5 Mvar load is
        // Loads.at(0), the only load a demand line can reach.
        raw.buses = {BusLine(1, 3), BusLine(7, 2, 10, 5)};
        raw.gens = {GenLine(7, "'1 '"), GenLine(7, "' 1'"), GenLine(7, "'1'")};
        std::istringstream in(raw.text());
        net.ReadRaw(in);
        // An assertion in SetUp ends each test of the fixture if the raw case does not read.
        ASSERT_TRUE(net.Valid);
    }

    // k follows the order of raw.gens: 0 is '1 ', 1 is ' 1' and 2 is '1'.
    const CostCurve& GenCurve(int k) const { return net.GenRecords[k].Cost; }

    Net net;
};

TEST_F(SupplyDemandTest, SupplyLinesMatchIdentifiersExactly)
{
    // The first line has the padded layout WriteCostLine writes. Coefficients follow the two
    // limits in rising powers, so 1, 1, 1 at output 2 gives 1 + 2 + 4 = 7.
    std::istringstream in("     7, '1 ',    0.0000,  999.9000,    1.0000,    1.0000,    1.0000\n"
                          "7,'1',0,10,3\n");
    EXPECT_TRUE(net.ReadSupply(in));
    EXPECT_EQ(GenCurve(0), CostCurve());
    EXPECT_DOUBLE_EQ(GenCurve(0).Evaluate(2.0), 7.0);
    // ' 1' gets no line, so it keeps its raw-read curve.
    EXPECT_EQ(GenCurve(1), CostCurve({0, 0, 0}, 0, 0));
    EXPECT_EQ(GenCurve(2).Coefficients, std::vector<double>{3});
}

TEST_F(SupplyDemandTest, LaterLineWins)
{
    // A leading blank line and a last line without a newline are accepted. Four fields give limits
    // 5 and 6 and no coefficients, which evaluate to 0.
    std::istringstream in("\n7,'1 ',0,10,1,2,3\n7,'1 ',5,6");
    net.ReadSupply(in);
    EXPECT_EQ(GenCurve(0).Coefficients, std::vector<double>{});
    EXPECT_EQ(GenCurve(0).Min, 5);
    EXPECT_EQ(GenCurve(0).Max, 6);
    EXPECT_DOUBLE_EQ(GenCurve(0).Evaluate(4.0), 0.0);
}

// A line with a field that is empty or not a number, too short, or naming no
// element of its bus, is reported by number and changes nothing.
TEST_F(SupplyDemandTest, UnusedLinesAreReportedAndChangeNothing)
{
    ConsoleCapture console;
    std::istringstream supply("7,'1 ',,0,300,0,10,0.01\n"
                              "\n"
                              "7,'1 ',0,1O,1\n"
                              "7,'1 ' ,0,10,1\n"
                              "no commas here\n");
    std::istringstream demand("7,'2 ',0,1,1\n");
    net.ReadSupply(supply);
    net.ReadDemand(demand);
    EXPECT_EQ(console.text(),
              "Supply line 1 not used: empty lower limit in \"7,'1 ',,0,300,0,10,0.01\"\n"
              "Supply line 3 not used: upper limit \"1O\" is not a number in \"7,'1 ',0,1O,1\"\n"
              "Supply line 4 not used: no generator '1 '  at bus 7 in \"7,'1 ' ,0,10,1\"\n"
              "Supply line 5 not used: fewer than four fields in \"no commas here\"\n"
              "Demand line 1 not used: no load '2 ' at bus 7 in \"7,'2 ',0,1,1\"\n");
    // None of the five bad supply lines or the demand line changed a curve.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(GenCurve(k), CostCurve({0, 0, 0}, 0, 0)) << k;
    EXPECT_EQ(net.Buses[1]->Loads.at(0)->Cost, CostCurve({0, 0, 0}, 0, 0));
}

// A file whose read fails part way changes no curve, not even those of the
// whole lines before the failure, and says so once.
TEST_F(SupplyDemandTest, AFileWhoseReadFailsChangesNothing)
{
    const std::string supply = "7,'1 ',0,10,1\n7,'1',0,10,3\n";
    const std::string demand = "7,'1 ',0,10,2\n";
    ConsoleCapture console;
    FailingStream supplyIn(supply, supply.size() - 3);
    FailingStream demandIn(demand, demand.size());
    EXPECT_FALSE(net.ReadSupply(supplyIn));
    EXPECT_FALSE(net.ReadDemand(demandIn));
    EXPECT_EQ(console.text(), "Supply file not used: cannot read line 2: " + FailingStreamReason() + "\n"
                              "Demand file not used: cannot read line 2: " + FailingStreamReason() + "\n");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(GenCurve(k), CostCurve({0, 0, 0}, 0, 0)) << k;
    EXPECT_EQ(net.Buses[1]->Loads.at(0)->Cost, CostCurve({0, 0, 0}, 0, 0));
}

TEST_F(SupplyDemandTest, LongLinesAreRead)
{
    // Four leading fields plus 200 coefficients make a 1011-character line.
    std::string line = "7,'1 ',0,10";
    for (int k = 0; k < 200; ++k)
        line += ", 1.0";
    // The line after the long one must still be read whole and reach ' 1'.
    std::istringstream in(line + "\n7,' 1',0,1,9\n");
    net.ReadSupply(in);
    EXPECT_EQ(GenCurve(0).Coefficients.size(), 200u);
    EXPECT_EQ(GenCurve(1).Coefficients, std::vector<double>{9});
}

TEST_F(SupplyDemandTest, DemandLinesGoToLoads)
{
    // Demand lines use the same fields as supply lines but match loads; the generator curves stay
    // as read.
    std::istringstream in("7,'1 ',0,100,0,50,-0.1\n");
    EXPECT_TRUE(net.ReadDemand(in));
    const Load* load = net.Buses[1]->Loads.at(0);
    EXPECT_EQ(load->Cost, CostCurve({0, 50, -0.1}, 0, 100));
    EXPECT_EQ(GenCurve(0), CostCurve({0, 0, 0}, 0, 0));
}

TEST_F(SupplyDemandTest, UnknownBusIsReportedAndNeverReachesTheSwingBus)
{
    RawCase raw;
    // A network of its own, whose only generator sits on swing bus 1, so a misrouted line could
    // only land there.
    raw.buses = {BusLine(1, 3), BusLine(2, 1)};
    raw.gens = {GenLine(1, "'1 '")};
    Net swingNet;
    std::istringstream rawIn(raw.text());
    swingNet.ReadRaw(rawIn);

    ConsoleCapture console;
    std::istringstream supply("99,'1 ',0,10,5\n");
    std::istringstream demand("98,'1 ',0,10,5\n");
    swingNet.ReadSupply(supply);
    swingNet.ReadDemand(demand);
    EXPECT_EQ(console.text(), "Supply line 1 not used: no bus 99 in \"99,'1 ',0,10,5\"\n"
                              "Demand line 1 not used: no bus 98 in \"98,'1 ',0,10,5\"\n");
    EXPECT_EQ(swingNet.GenRecords[0].Cost, CostCurve({0, 0, 0}, 0, 0));
    // Looking up bus 99 must leave no entry behind in Glob2IntBNum.
    EXPECT_EQ(swingNet.Glob2IntBNum.count(99), 0u);
}

TEST_F(SupplyDemandTest, LinesWithNumbersThatAreNotFiniteAreReportedAndChangeNothing)
{
    // 1e999 overflows to infinity when read, so it is refused like inf. Each case gets a fresh
    // capture and must give exactly one report.
    for (const char* line : {"7,'1 ',nan,10,1", "7,'1 ',0,inf,1", "7,'1 ',0,10,1,-inf,3",
                             "7,'1 ',0,10,1e999"}) {
        ConsoleCapture console;
        std::istringstream supply(std::string(line) + "\n");
        net.ReadSupply(supply);
        EXPECT_EQ(console.count("Supply line 1 not used: "), 1) << line;
        EXPECT_EQ(GenCurve(0), CostCurve({0, 0, 0}, 0, 0)) << line;
    }
}

TEST(CostLineTest, WriterLaysOutTheLineAndRestoresTheStream)
{
    std::ostringstream out;
    // The writer must not keep these settings: after both lines, 1.5 still prints under them as
    // 1.50e+00.
    out << std::scientific;
    out.precision(2);
    out.fill('*');
    WriteCostLine(out, 101, "'1 '", CostCurve({0, 20, 0.01}, 0, 100));
    // The bus is written in a field of 6 and each number with four decimals in a field of 10. A
    // one-coefficient curve is padded with zeros to three.
    WriteCostLine(out, 7, "'12'", CostCurve({5}, 1, 2));
    out << 1.5;
    EXPECT_EQ(out.str(),
              "   101,'1 ',    0.0000,  100.0000,    0.0000,   20.0000,    0.0100\n"
              "     7,'12',    1.0000,    2.0000,    5.0000,    0.0000,    0.0000\n"
              "1.50e+00");
}

TEST_F(SupplyDemandTest, WrittenLinesAreReadBack)
{
    const CostCurve supply({3.5, 20.25, 0.0125}, 10, 250);
    const CostCurve demand({0, 50, -0.1}, 0, 100);
    std::stringstream supplyFile, demandFile;
    // Lines are written to ' 1' and then '1 ', and read back from the start of the same streams.
    WriteCostLine(supplyFile, 7, "' 1'", supply);
    WriteCostLine(supplyFile, 7, "'1 '", CostCurve({1, 2, 3}, 0, 5));
    WriteCostLine(demandFile, 7, "'1 '", demand);
    net.ReadSupply(supplyFile);
    net.ReadDemand(demandFile);
    EXPECT_EQ(GenCurve(1), supply);
    EXPECT_EQ(GenCurve(0), CostCurve({1, 2, 3}, 0, 5));
    EXPECT_EQ(net.Buses[1]->Loads.at(0)->Cost, demand);
}

// A supply file with a byte-order mark and lone carriage returns, as some
// editors save it.
TEST_F(SupplyDemandTest, MarkedFilesWithCarriageReturnsAreRead)
{
    ConsoleCapture console;
    // The three bytes are the UTF-8 byte-order mark. Neither the mark nor a lone carriage return
    // may cause a report or spoil an identifier.
    std::istringstream in("\xEF\xBB\xBF" "7,'1 ',0,10,1\r7,'1',0,10,3\r");
    net.ReadSupply(in);
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(GenCurve(0).Coefficients, std::vector<double>{1});
    EXPECT_EQ(GenCurve(2).Coefficients, std::vector<double>{3});
}

// Trailing zero coefficients add nothing to the production cost, also where
// their powers of the output overflow (25^k from k = 221).
TEST(SupplyDemandCostTest, ZeroCoefficientsOfAnyDegreeAddNothing)
{
    RawCase raw;
    raw.buses = {BusLine(1, 3)};
    // Output 25, the value at which the expected cost is evaluated.
    raw.gens = {GenLine(1, "'1 '", 25)};
    Net net;
    std::istringstream rawIn(raw.text());
    net.ReadRaw(rawIn);
    ASSERT_TRUE(net.Valid);

    // Coefficients 3, 2, 1 and then 230 zeros, 233 in all. Since 0 times an infinite 25^k is NaN,
    // zero terms must add nothing, which gives 3 + 50 + 625 = 678.
    std::string line = "1,'1 ',0,100,3,2,1";
    for (int k = 0; k < 230; ++k)
        line += ",0";
    std::istringstream supply(line + "\n");
    net.ReadSupply(supply);
    ASSERT_EQ(net.GenRecords[0].Cost.Coefficients.size(), 233u);
    EXPECT_DOUBLE_EQ(net.ProdCost(), 3 + 2 * 25 + 25 * 25);
}
