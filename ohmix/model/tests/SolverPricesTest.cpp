// Marginal prices and the optimisation entry points of the main program.

#include "SolverTestSupport.h"

#include "ConsoleOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace solvertest;

namespace {

// Installs itself as the console sink when built and uninstalls when destroyed, so only text
// written while it lives collects in Text; each test builds one after the network, so its messages
// start empty.
class RecordingSink : public ConsoleSink {
public:
    RecordingSink() { InstallConsoleSink(this); }
    ~RecordingSink() override { InstallConsoleSink(nullptr); }
    void write(const std::string& text) override { Text += text; }
    std::string Text;
};

// Three buses in a ring, no shunts or charging; two circuits join 1 and 2.
std::unique_ptr<Net> Ring(double rating)
{
    return NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 1, 40, 0), BusLine(3, 1, 20, 0)},
                              {GenLine(1, 0)},
                              {BranchLine(1, 2, 0.01, 0.1, 0.0, "' 1'", 1, 0.0, rating),
                               BranchLine(2, 1, 0.01, 0.1, 0.0, "' 2'", 1, 0.0, 12.2),
                               BranchLine(2, 3, 0.01, 0.2), BranchLine(1, 3, 0.01, 0.3)}));
}

// Collects RATEA of each branch record in record order, so comparing two results shows whether any
// rating differs after a call.
std::vector<double> Ratings(const Net& net)
{
    std::vector<double> ratings;
    for (const PTIBranch& branch : net.BranchRecords)
        ratings.push_back(branch.RATEA());
    return ratings;
}

} // namespace

// With the library absent, each entry point writes one line and returns 0.0; the expected text
// lists the lines in call order.
TEST(SolverPrices, EntryPointsReportTheMissingLibrary)
{
    auto net = Ring(50.0);
    RecordingSink sink;
    EXPECT_EQ(net->DCOPFFlexG(), 0.0);
    EXPECT_EQ(net->DCOPFFlexD(), 0.0);
    EXPECT_EQ(net->DCOPFFlexGD(), 0.0);
    EXPECT_EQ(net->ED(), 0.0);
    EXPECT_EQ(sink.Text, "IMSL library is needed for DCOPFFlexG()\n"
                         "IMSL library is needed for DCOPFFlexD()\n"
                         "IMSL library is needed for DCOPFFlexGD()\n"
                         "IMSL is needed for ED()\n");
}

TEST(SolverPrices, PricesOfARingAreOneAndRatingsComeBackExactly)
{
    auto net = Ring(12.1);
    const std::vector<double> before = Ratings(*net);
    // A delta of 0.0 is run as well as 0.7, so the results are checked both with and without a
    // change to the rating.
    for (double delta : {0.7, 0.0}) {
        RecordingSink sink;
        const TNT::Matrix<double> prices = net->LMPG(2, 1, delta);
        // Two lines per LMPG call show the optimisation is attempted twice per call.
        EXPECT_EQ(sink.Text, "IMSL library is needed for DCOPFFlexG()\n"
                             "IMSL library is needed for DCOPFFlexG()\n");
        // Column 0 holds the bus numbers 2 and 3 and column 1 their prices; with no optimisation
        // available, each price is within 1e-12 of 1.0.
        ASSERT_EQ(prices.num_rows(), 2);
        ASSERT_EQ(prices.num_cols(), 2);
        EXPECT_EQ(prices[0][0], 2);
        EXPECT_EQ(prices[1][0], 3);
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(prices[k][1], 1.0, 1e-12) << "delta " << delta;
        // Ratings equal those read before the call for both deltas, so LMPG leaves every rating as
        // it found it.
        EXPECT_EQ(Ratings(*net), before);
    }
    // LMPD and LMPGD give two rows for the joined buses 1 and 2 as well.
    EXPECT_EQ(net->LMPD(1, 2, 1.0).num_rows(), 2);
    EXPECT_EQ(net->LMPGD(1, 2, 1.0).num_rows(), 2);
}

TEST(SolverPrices, NothingIsComputedForUnknownOrUnjoinedBusesOrZeroRating)
{
    {
        auto net = Ring(50.0);
        RecordingSink sink;
        // Bus 9 does not exist: the result is a single zero entry and no line is written, so no
        // optimisation was attempted.
        const TNT::Matrix<double> unknown = net->LMPG(9, 1, 1.0);
        ASSERT_EQ(unknown.num_rows(), 1);
        EXPECT_EQ(unknown[0][0], 0.0);
        EXPECT_EQ(sink.Text, "");
    }
    auto net = NetFromRaw(RawCase({BusLine(1, 3), BusLine(2, 1, 40, 0), BusLine(3, 1, 20, 0)},
                                  {GenLine(1, 0)},
                                  {BranchLine(1, 2, 0.01, 0.1), BranchLine(2, 3, 0.01, 0.2)}));
    // Buses 1 and 3 have no branch between them here, so the result has one row only.
    EXPECT_EQ(net->LMPG(1, 3, 1.0).num_rows(), 1);
    // A joining branch of rating 0: the optimisation ran once, no rating changed.
    auto zero = Ring(0.0);
    const std::vector<double> before = Ratings(*zero);
    RecordingSink sink;
    const TNT::Matrix<double> none = zero->LMPG(1, 2, 5.0);
    EXPECT_EQ(none.num_rows(), 1);
    EXPECT_EQ(sink.Text, "IMSL library is needed for DCOPFFlexG()\n");
    EXPECT_EQ(Ratings(*zero), before);
}

// Each case gives a DC model that cannot be solved; LMPG must return the single zero entry and
// print a message saying why.
TEST(SolverPrices, DCModelThatCannotBeSolvedGivesNoPricesAndSaysWhy)
{
    struct Case {
        const char* what;
        std::string raw;
        int busA, busB;
        const char* error;
    };
    const std::vector<std::string> threeBuses{BusLine(1, 3), BusLine(2, 1, 40, 0), BusLine(3, 1, 20, 0)};
    const Case cases[] = {
        // Bus 3 hangs on nothing once bus 2 is the reference.
        {"isolated bus", RawCase(threeBuses, {GenLine(1, 0)}, {BranchLine(1, 2, 0.01, 0.1, 0.0, "' 1'", 1, 0.0, 10.0)}),
         1, 2, "Singular B reduced\n"},
        {"X 0",
         RawCase(threeBuses, {GenLine(1, 0)},
                 {BranchLine(1, 2, 0.01, 0.1, 0.0, "' 1'", 1, 0.0, 10.0), BranchLine(2, 3, 0.01, 0.0)}),
         1, 2, "No finite DC susceptance 1/(X t) for the branch from bus 2 to bus 3 (circuit ' 1'): X t = 0\n"},
        {"ring whose reactances sum to 0",
         RawCase({BusLine(1, 3), BusLine(2, 1), BusLine(3, 1), BusLine(4, 1, 20, 0)}, {GenLine(1, 0)},
                 {BranchLine(1, 2, 0.0, 0.1, 0.0, "' 1'", 1, 0.0, 10.0), BranchLine(2, 3, 0.0, 0.1),
                  BranchLine(3, 1, 0.0, -0.2), BranchLine(3, 4, 0.0, 0.1)}),
         1, 2, "Singular to working precision: B reduced, reciprocal condition "},
    };
    // Each case gets a fresh network and sink, so the message found belongs to that case only.
    for (const Case& c : cases) {
        auto net = NetFromRaw(c.raw);
        RecordingSink sink;
        const TNT::Matrix<double> prices = net->LMPG(c.busA, c.busB, 1.0);
        ASSERT_EQ(prices.num_rows(), 1) << c.what;
        EXPECT_EQ(prices[0][0], 0.0) << c.what;
        // The message is matched as a substring, so the third case only needs its fixed start; the
        // reciprocal condition number follows it.
        EXPECT_NE(sink.Text.find(c.error), std::string::npos) << c.what << ": " << sink.Text;
    }
}
