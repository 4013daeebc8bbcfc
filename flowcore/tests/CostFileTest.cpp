// Supply and demand cost files.
#include "CurveSlope.h"
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

using namespace flowcore_test;

namespace {

// Bus 101 (swing) with generators '1 ' and '1', bus 102 loaded and named 'LD'.
std::unique_ptr<Net> CostCase()
{
    RawCase c;
    c.buses = {BusLine(101, 3), BusLine(102, 1, 40, 10, 0, 0, 1, 0, "'LD'")};
    c.gens = {GenLine(101, "'1 '", 50, 0), GenLine(101, "'1'", 20, 0)};
    c.branches = {BranchLine(101, 102, 0.01, 0.1)};
    return ReadNet(c);
}

void ReadSupplyText(Net& net, const std::string& text)
{
    std::istringstream in(text);
    EXPECT_TRUE(net.ReadSupply(in));
}

const CostCurve& CurveOf(Net& net, std::size_t gen)
{
    return net.Buses()[0].GenPtrs[gen]->Cost;
}

TEST(CostFiles, TheWrittenSupplyLineGivesItsGeneratorThePolynomial)
{
    auto net = CostCase();
    ReadSupplyText(*net, "   101,'1 ',    0.0000,  100.0000,    0.0000,   20.0000,    0.0100\n");
    const CostCurve& curve = CurveOf(*net, 0);
    EXPECT_TRUE(curve.Polynomial);
    EXPECT_EQ(curve.Coefficients, (std::vector<double>{0.0, 20.0, 0.01}));
    EXPECT_EQ(curve.Min, 0.0);
    EXPECT_EQ(curve.Max, 100.0);
    EXPECT_TRUE(net->CostPAvailable());
    // The other generator of the bus keeps the default curve.
    EXPECT_EQ(CurveOf(*net, 1).Coefficients, (std::vector<double>{0.0, 0.2}));
}

// What reading text as a supply file reports on the error stream.
std::string SupplyReport(Net& net, const std::string& text)
{
    testing::internal::CaptureStderr();
    ReadSupplyText(net, text);
    return testing::internal::GetCapturedStderr();
}

TEST(CostFiles, IdentifiersMatchExactlyAfterLeadingBlanks)
{
    auto net = CostCase();
    EXPECT_EQ(SupplyReport(*net, "101, '1',0,10,5\n"       // leading blank skipped: matches '1'
                                 "101,'1 ' ,0,10,7\n"),    // trailing blank kept: matches nothing
              " Supply line 2 not used: no generator '1 '  at bus 101 in \"101,'1 ' ,0,10,7\".\n");
    EXPECT_EQ(CurveOf(*net, 1).Coefficients, (std::vector<double>{5.0}));
    EXPECT_EQ(CurveOf(*net, 0).Coefficients, (std::vector<double>{0.0, 0.2}));
}

TEST(CostFiles, CoefficientCountsAndLaterLinesWin)
{
    struct Case {
        std::string line;
        std::vector<double> coefficients;
    };
    const std::vector<Case> cases = {
        {"101,'1 ',0,10,1,2", {1, 2}},
        {"101,'1 ',0,10,1,2,3,4,5", {1, 2, 3, 4, 5}},
        {"101,'1 ',0,10", {}},
        {"101,'1 ',0,10,  1.5 \t 2,", {1.5, 2}},
    };
    for (const Case& c : cases) {
        auto net = CostCase();
        ReadSupplyText(*net, c.line + "\n");
        EXPECT_EQ(CurveOf(*net, 0).Coefficients, c.coefficients) << c.line;
    }
    auto net = CostCase();
    ReadSupplyText(*net, "101,'1 ',0,10,1\n101,'1 ',0,20,9\n");
    EXPECT_EQ(CurveOf(*net, 0).Coefficients, (std::vector<double>{9.0}));
    EXPECT_EQ(CurveOf(*net, 0).Max, 20.0);
}

// Lines that cannot be read, and lines naming no bus or generator, are
// reported by number and change nothing; empty lines and files are no error.
TEST(CostFiles, UnusedLinesAreReportedAndChangeNothing)
{
    auto net = CostCase();
    EXPECT_EQ(SupplyReport(*net, ""), "");
    EXPECT_TRUE(net->CostPAvailable());
    EXPECT_EQ(SupplyReport(*net, "999,'1 ',0,10,1\n\n101\n101,'1 ',,0,300,0,10,0.01\n1O1,'1 ',0,10,1\n"
                                 "101,'1 ',0,10,1.5abc\n101,'2 ',0,10,1\n"),
              " Supply line 1 not used: no bus 999 in \"999,'1 ',0,10,1\".\n"
              " Supply line 3 not used: fewer than four fields in \"101\".\n"
              " Supply line 4 not used: empty lower limit in \"101,'1 ',,0,300,0,10,0.01\".\n"
              " Supply line 5 not used: bus number \"1O1\" is not a whole number in \"1O1,'1 ',0,10,1\".\n"
              " Supply line 6 not used: coefficient c0 \"1.5abc\" is not a number in \"101,'1 ',0,10,1.5abc\".\n"
              " Supply line 7 not used: no generator '2 ' at bus 101 in \"101,'2 ',0,10,1\".\n");
    EXPECT_EQ(CurveOf(*net, 0).Coefficients, (std::vector<double>{0.0, 0.2}));
    EXPECT_EQ(net->Glob2IntBNum().size(), 2u);

    std::istringstream demand("102,'1 ',0,10,1\n");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(net->ReadDemand(demand));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              " Demand line 1 not used: no load '1 ' at bus 102 in \"102,'1 ',0,10,1\".\n");
}

TEST(CostFiles, NumbersThatAreNotFiniteLeaveTheCurve)
{
    for (const char* line : {"101,'1 ',nan,10,1", "101,'1 ',0,inf,1", "101,'1 ',0,10,1,-inf",
                             "101,'1 ',0,10,1e999"}) {
        auto net = CostCase();
        const std::string report = SupplyReport(*net, std::string(line) + "\n");
        EXPECT_TRUE(report.find("not a finite number") != std::string::npos
                    || report.find("out of range") != std::string::npos)
            << line;
        EXPECT_EQ(CurveOf(*net, 0).Coefficients, (std::vector<double>{0.0, 0.2})) << line;
    }
}

// A line longer than any buffer is read, and so are the lines after it.
TEST(CostFiles, LinesOfAnyLengthAreRead)
{
    auto net = CostCase();
    const std::string longLine = "101,'1',0,10,1" + std::string(260, ' ');
    EXPECT_EQ(SupplyReport(*net, longLine + "\n101,'1 ',0,10,3\n"), "");
    EXPECT_EQ(CurveOf(*net, 1).Coefficients, (std::vector<double>{1.0}));
    EXPECT_EQ(CurveOf(*net, 0).Coefficients, (std::vector<double>{3.0}));
}

// A supply file with a byte-order mark and lone carriage returns, as some
// editors save it.
TEST(CostFiles, MarkedFilesWithCarriageReturnsAreRead)
{
    auto net = CostCase();
    EXPECT_EQ(SupplyReport(*net, "\xEF\xBB\xBF" "101,'1 ',0,10,1\r101,'1',0,10,3\r"), "");
    EXPECT_EQ(CurveOf(*net, 0).Coefficients, (std::vector<double>{1.0}));
    EXPECT_EQ(CurveOf(*net, 1).Coefficients, (std::vector<double>{3.0}));
}

// Trailing zero coefficients add nothing to the cost or its derivatives,
// also where their powers of the output overflow (50^k from k = 182).
TEST(CostFiles, ZeroCoefficientsOfAnyDegreeAddNothing)
{
    auto net = CostCase();
    std::string line = "101,'1 ',0,100,3,2,1";
    for (int k = 0; k < 230; ++k)
        line += ",0";
    ReadSupplyText(*net, line + "\n");
    const CostCurve& curve = CurveOf(*net, 0);
    ASSERT_EQ(curve.Coefficients.size(), 233u);
    // Generator '1 ' at 50 MW, '1' at 20 MW on the default 0.2 x.
    EXPECT_DOUBLE_EQ(net->ProdCost(), 3 + 2 * 50 + 50 * 50 + 0.2 * 20);
    EXPECT_DOUBLE_EQ(Slope(curve, 50.0), 2 + 2 * 50);
    EXPECT_DOUBLE_EQ(Curvature(curve, 50.0), 2);
}

TEST(CostFiles, DemandLinesNameLoadsByBusName)
{
    auto net = CostCase();
    std::istringstream in("   102,'LD',    0.0000,   50.0000,    0.0000,   30.0000,   -0.1000\n");
    EXPECT_TRUE(net->ReadDemand(in));
    const Load& load = net->Loads()[0];
    EXPECT_EQ(load.Cost.Coefficients, (std::vector<double>{0.0, 30.0, -0.1}));
    EXPECT_EQ(load.Cost.Max, 50.0);
    EXPECT_FALSE(net->CostPAvailable());
    EXPECT_FALSE(net->CostPDemandAvailable());
}

}  // namespace
