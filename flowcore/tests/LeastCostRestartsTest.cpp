// The minimiser of a DC optimal power flow started again from a cheaper
// point where its answer fails the second-order test, and refused where the
// answer still fails after the last restart.
#include "DCOPFProblem.h"
#include "DCOPFTestCases.h"
#include "LeastCostRestarts.h"
#include "OPFDerivatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace flowcore_test;

namespace {

// A benefit of 40 D + 0.05 D^2 on 0 .. 100 MW: not concave, so that a load
// takes all or nothing at a local least cost where another can trade with it.
const char* const BulkBenefit = "0,100,0,40,0.05";

// Bus 1, the swing bus, holds one unit fixed at total MW; each of the
// feeders, rated feederRating MVA (0: unrated), runs to a hub with
// loadsPerFeeder loads behind it on unrated lines, each at present[k] MW.
std::unique_ptr<Net> LoadsBehindFeeders(int feeders, int loadsPerFeeder, double feederRating,
                                        const std::vector<double>& present, double total)
{
    RawCase raw;
    raw.buses.push_back(BusLine(1, 3, 0, 0, 0, 0, 1.0, 0.0, "'B1'"));
    raw.gens.push_back(GenLine(1, "'1 '", total, 0, 9999, -9999, 9999, 0));
    std::ostringstream demand;
    int bus = 1;
    for (int f = 0; f < feeders; ++f) {
        const int hub = ++bus;
        raw.buses.push_back(BusLine(hub, 1, 0, 0, 0, 0, 1.0, 0.0, "'H" + std::to_string(hub) + "'"));
        raw.branches.push_back(RatedBranchLine(1, hub, 0.1, feederRating));
        for (int l = 0; l < loadsPerFeeder; ++l) {
            const std::string name = "'L" + std::to_string(++bus) + "'";
            raw.buses.push_back(BusLine(bus, 1, present[f * loadsPerFeeder + l], 0, 0, 0, 1.0, 0.0, name));
            raw.branches.push_back(RatedBranchLine(hub, bus, 0.1, 0.0));
            demand << bus << ',' << name << ',' << BulkBenefit << '\n';
        }
    }
    auto net = ReadMarket(raw, "1,'1 ',0,9999,0,10,0.01\n", demand.str());
    for (Bus& b : net->Buses())
        b.SumGens();
    return net;
}

// DCOPFFlexD on net, which must print nothing.
double QuietFlexD(Net& net)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const double value = net.DCOPFFlexD();
    EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
    return value;
}

// The problem of a network whose demand is free, and minus its benefit as
// the minimiser weighs it, for the stand-in minimisers below.
struct DemandProblem {
    std::unique_ptr<Net> net;
    std::vector<Branch> branches;
    OPFProblem p;

    explicit DemandProblem(std::unique_ptr<Net> n) : net(std::move(n))
    {
        for (const Bus& bus : net->Buses())
            for (const Branch* branch : bus.BranchPtrs)
                if (&bus == &net->Buses()[branch->FromIndex])
                    branches.push_back(*branch);
        p = BuildProblem(net->Buses(), branches, std::vector<double>(branches.size(), 0.0), net->PBase(),
                         FreeSide::Demand);
    }
};

const DemandProblem* Weighed = nullptr;

void MinusBenefit(int, double x[], double* f)
{
    *f = -Weighed->p.objectiveScale * DemandBenefit(Weighed->p, Weighed->net->Buses(), Weighed->net->PBase(), x);
}

void Curvature(int nvar, double x[], double out[])
{
    std::fill(out, out + nvar, 0.0);
    AddDemandDerivatives(Weighed->p, Weighed->net->Buses(), Weighed->net->PBase(), x, DerivativeOrder::Second, out);
    for (int j = 0; j < nvar; ++j)
        out[j] *= Weighed->p.objectiveScale;
}

// Four loads on feeders of their own: every demand at 50 MW is a point of
// the first-order conditions where a trade between two loads gains (the
// answer a minimiser reaches from a start that treats them alike; the
// angles, which no cost weighs, stay at 0); 100, 0, 100, 0 MW is a local
// least cost. A stand-in minimiser answers with one or the other: the
// answer that fails is run again from a cheaper point each time, until a
// local least cost or the last restart (a restart that finds no solution
// leaves the answer before it); after it the study refuses for want
// of a local least cost.
TEST(LeastCostRestartsTest, AnAnswerThatFailsIsRunAgainFromACheaperPoint)
{
    const DemandProblem problem(LoadsBehindFeeders(4, 1, 0.0, std::vector<double>(4, 50.0), 200.0));
    const OPFProblem& p = problem.p;
    Weighed = &problem;
    std::vector<double> saddle(p.nvar, 0.0), bound(p.nvar, 0.0);
    int load = 0;
    for (int i = 0; i < p.n; ++i)
        if (p.upper[p.demand + i] > 0.0) {
            saddle[p.demand + i] = 0.5;
            bound[p.demand + i] = load++ % 2 == 0 ? 1.0 : 0.0;
        }
    ASSERT_EQ(load, 4);
    double saddleValue = 0.0;
    MinusBenefit(p.nvar, saddle.data(), &saddleValue);

    struct Case {
        const char* what;
        bool boundFromAMovedStart; // else the stand-in always answers the saddle
        bool failsFromAMovedStart;
        MinimiserOutcome outcome;
        int runs;
    } cases[] = {
        {"a minimiser that ends where it did", false, false, MinimiserOutcome::NotLeastCost, LeastCostRestarts + 1},
        {"a minimiser that ends at a local least cost from the cheaper point", true, false, MinimiserOutcome::Solved,
         2},
        {"a minimiser that finds no solution from the cheaper point", false, true, MinimiserOutcome::NotLeastCost, 2},
    };
    for (const Case& c : cases) {
        int runs = 0;
        const MinimiseFrom standIn = [&](const double* start, std::vector<double>& x, double& value) {
            if (runs++ > 0) {
                // Every restart starts from a point cheaper than the answer before it.
                double startValue = 0.0;
                EXPECT_NE(start, nullptr) << c.what << ", run " << runs;
                if (start) {
                    std::vector<double> from(start, start + p.nvar);
                    MinusBenefit(p.nvar, from.data(), &startValue);
                    EXPECT_LT(startValue, saddleValue) << c.what << ", run " << runs;
                }
            }
            if (c.failsFromAMovedStart && start) {
                x.assign(p.nvar, 0.0);
                return false;
            }
            x = c.boundFromAMovedStart && start ? bound : saddle;
            MinusBenefit(p.nvar, x.data(), &value);
            return true;
        };
        std::vector<double> x;
        double value = 0.0;
        const MinimiserOutcome outcome = MinimiseWithRestarts(p, MinusBenefit, Curvature, standIn, nullptr, x, value);
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(runs, c.runs) << c.what;
        EXPECT_EQ(x, c.boundFromAMovedStart ? bound : saddle) << c.what;
        if (!c.boundFromAMovedStart) {
            EXPECT_EQ(value, saddleValue) << c.what;
        }
    }
    EXPECT_EQ(RefusalReason(MinimiserOutcome::NotLeastCost, p, problem.net->Buses(), problem.net->PBase()),
              "The demand curve of load 'L3' at bus 3 is not concave, and the answer found is no local least cost.");
    Weighed = nullptr;
}

// Two feeders rated 160 MVA, three loads behind each, 300 MW: the
// minimiser's first answer has every demand at 50 MW, and from the cheaper
// point along the trade that gains it ends at 7,080 behind one feeder and
// 6,180 behind the other, each group's demand on one load as far as its
// feeder allows. No start or answer mends into that: every local least
// cost of the loads alone puts 200 MW or more behind one feeder.
TEST(LeastCostRestartsTest, ARestartReachesALeastCostThatTheRatingsHoldFromTheLoadsAlone)
{
    auto net = LoadsBehindFeeders(2, 3, 160.0, std::vector<double>(6, 50.0), 300.0);
    const double value = QuietFlexD(*net);
    EXPECT_NEAR(value, -13260.0, 1e-6);
    std::vector<double> behind(2, 0.0);
    for (std::size_t k = 0; k < net->Loads().size(); ++k)
        behind[k / 3] += net->Loads()[k].SP.real() * net->PBase();
    std::sort(behind.begin(), behind.end());
    EXPECT_NEAR(behind[0], 140.0, 1e-6);
    EXPECT_NEAR(behind[1], 160.0, 1e-6);
}

// Ten loads on feeders of their own share 500 MW. The minimiser's answers
// keep some demands alike, at a point where a trade between them gains,
// after every restart; the local least cost the last one leads to (each load
// at 0 or 100 MW) is kept. The demands as they stand lead to none: two lie
// beyond their curves, at 150 and -50 MW.
TEST(LeastCostRestartsTest, AnAnswerThatFailsAfterEveryRestartIsMended)
{
    std::vector<double> present(10, 50.0);
    present[0] = 150.0;
    present[1] = -50.0;
    auto net = LoadsBehindFeeders(10, 1, 0.0, present, 500.0);
    const double value = QuietFlexD(*net);
    EXPECT_NEAR(value, -22500.0, 1e-6);
    for (const Load& load : net->Loads()) {
        const double mw = load.SP.real() * net->PBase();
        EXPECT_TRUE(std::fabs(mw) < 1e-12 || std::fabs(mw - 100.0) < 1e-12) << "bus " << load.I() << " at " << mw << " MW";
    }
}

} // namespace
