// The optimal power flows against a dense reference solve of the same
// problem: the dense rows, finite-difference gradients and SLSQP.
#include "DCOPFProblem.h"
#include "DCOPFTestCases.h"
#include "MinConGenLin.h"
#include "NetShifterAngles.h"
#include "OPFDerivatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace flowcore_test;

namespace {

// Five buses in a ring with a chord, rated lines, two units at bus 1, and
// demand curves at buses 3, 4 and 5 (first loads).
RawCase FiveBusMarket()
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.0, 0.0, "'B1'"), BusLine(2, 2, 20, 0, 0, 0, 1.0, 0.0, "'B2'"),
               BusLine(3, 1, 90, 0, 0, 10, 1.0, 0.0, "'B3'"), BusLine(4, 2, 60, 0, 2, 0, 1.0, 0.0, "'B4'"),
               BusLine(5, 1, 120, 0, 0, 0, 1.0, 0.0, "'B5'")};
    c.gens = {GenLine(1, "'1 '", 120, 0, 9999, -9999, 250, 0), GenLine(1, "'2 '", 40, 0, 9999, -9999, 150, 0),
              GenLine(2, "'1 '", 80, 0, 9999, -9999, 200, 0), GenLine(4, "'1 '", 50, 0, 9999, -9999, 120, 10)};
    c.branches = {RatedBranchLine(1, 2, 0.06, 0.0), RatedBranchLine(2, 3, 0.08, 150.0),
                  RatedBranchLine(3, 4, 0.05, 0.0),  RatedBranchLine(4, 5, 0.07, 80.0),
                  RatedBranchLine(5, 1, 0.09, 90.0), RatedBranchLine(1, 3, 0.1, 120.0)};
    return c;
}

const char* const FiveBusSupply = "1,'1 ',0,250,0,12,0.02\n1,'2 ',0,150,0,11,0.05\n"
                                  "2,'1 ',0,200,0,20,0.01\n4,'1 ',10,120,0,28,0.015\n";
const char* const FiveBusDemand = "3,'B3',0,150,0,60,-0.2\n4,'B4',0,100,0,50,-0.1\n5,'B5',0,200,0,55,-0.15\n";

// The reference objective: the units' costs less the first loads' benefits, on Reference.
Net* Reference = nullptr;
const OPFProblem* ReferenceProblem = nullptr;

void ReferenceObjective(int, double x[], double* f)
{
    std::vector<Bus>& buses = Reference->Buses();
    double value = UnitCost(*ReferenceProblem, buses, x);
    for (size_t i = 0; ReferenceProblem->demand >= 0 && i < buses.size(); ++i)
        if (!buses[i].LoadPtrs.empty())
            value -= buses[i].LoadPtrs.front()->Cost.Cost(x[ReferenceProblem->demand + i] * Reference->PBase());
    *f = value;
}

// The network's branches, gathered from the buses' branch lists.
std::vector<Branch> BranchesOf(const Net& net)
{
    std::vector<const Branch*> seen;
    std::vector<Branch> branches;
    for (const Bus& bus : net.Buses())
        for (const Branch* branch : bus.BranchPtrs)
            if (std::find(seen.begin(), seen.end(), branch) == seen.end()) {
                seen.push_back(branch);
                branches.push_back(*branch);
            }
    return branches;
}

// The optimal value of the study that frees side, solved dense.
double DenseReference(Net& net, FreeSide side)
{
    Reference = &net;
    const std::vector<Branch> branches = BranchesOf(net);
    OPFProblem p = BuildProblem(net.Buses(), branches, RecordShifts(branches), net.PBase(), side);
    ReferenceProblem = &p;
    std::vector<double> a = p.Dense(), x(p.nvar);
    double value = 0.0;
    if (!imsl_d_min_con_gen_lin(ReferenceObjective, p.nvar, p.ncon, p.n, a.data(), p.b.data(), p.lower.data(),
                                p.upper.data(), MinConSolutionArray, x.data(), MinConObjectiveValue, &value, 0))
        return -1.0;
    return value;
}

std::unique_ptr<Net> FiveBusNet()
{
    auto net = ReadMarket(FiveBusMarket(), FiveBusSupply, FiveBusDemand);
    for (Bus& bus : net->Buses())
        bus.SumGens();
    return net;
}

// The dense search stops within about 1e-4 of the optimum; the certified
// sparse solve must be at least as good, by our own interior point.
TEST(OPFReferenceTest, SparseSolvesAgreeWithTheDenseReference)
{
    struct Case {
        const char* what;
        FreeSide side;
        double (Net::*opf)();
    } cases[] = {{"DCOPF", FreeSide::Generation, &Net::DCOPF},
                 {"DCOPFFlexD", FreeSide::Demand, &Net::DCOPFFlexD},
                 {"DCOPFFlexGD", FreeSide::Both, &Net::DCOPFFlexGD}};
    for (const Case& c : cases) {
        auto net = FiveBusNet();
        const double reference = DenseReference(*net, c.side);
        EXPECT_NE(reference, -1.0) << c.what;
        auto solved = FiveBusNet();
        testing::internal::CaptureStdout(); // the power flow's report
        const double value = (*solved.*c.opf)();
        testing::internal::GetCapturedStdout();
        const MinConReport& report = MinConLastReport();
        EXPECT_TRUE(report.certified && !report.fallback) << c.what;
        EXPECT_LE(std::max({report.primal, report.dual, report.gap}), 1e-9) << c.what;
        EXPECT_LE(value, reference + 1e-9 * std::fabs(reference)) << c.what;
    }
}

// On the three-bus market the optimal cost around the binding rating F = 60
// MVA is -35.4 F + 0.18 F^2 + const (DCOPFTestCases.h): a step of 1 MVA
// changes it by exactly -35.22, and the prices follow to the solver's accuracy.
TEST(OPFReferenceTest, PricesFollowTheExactChangeOfTheOptimum)
{
    auto net = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    testing::internal::CaptureStdout();
    const TNT::Array2D<double> prices = net->LMPG(1, 3, 1.0);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(prices.dim1(), 2);
    const double bus1 = 1 + 2 * 35.22 / 3, bus2 = 1 + 35.22 / 3;
    EXPECT_NEAR(prices[0][1], bus1, 1e-6 * bus1);
    EXPECT_NEAR(prices[1][1], bus2, 1e-6 * bus2);
}

} // namespace

namespace {

// dc-fixture.raw with a second unit at bus 3 and the shifter 1-3 rated 15
// MVA. The cheap unit at bus 1 (10 per MW) would carry all 90 MW (loads and
// the shunt's 10 MW) and load the shifter with 22.5 MW; in the DC model its
// flow is 0.225 - 0.875 g3 (per unit), so the dear unit at bus 3 (30 per MW)
// makes g3 = 0.075 / 0.875 and the optimum is 10 (90 - g3) + 30 g3 (MW).
TEST(OPFReferenceTest, FixtureOptimumAsWorkedByHand)
{
    std::ifstream file(TestDataFile("dc-fixture.raw"));
    std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string unit1 = "1, '1 ', 0, 0, 999, -999, 1.02, 0, 100, 0, 1, 0, 0, 1, 1, 100, 200, 0\n";
    const std::string shifter = "1, 3, '1 ', 0.002, 0.05, 0, 0,";
    ASSERT_NE(raw.find(unit1), std::string::npos);
    ASSERT_NE(raw.find(shifter), std::string::npos);
    raw.insert(raw.find(unit1) + unit1.size(), "3, '1 ', 0, 0, 999, -999, 1.0, 0, 100, 0, 1, 0, 0, 1, 1, 100, 200, 0\n");
    raw.replace(raw.find(shifter), shifter.size(), "1, 3, '1 ', 0.002, 0.05, 0, 15,");
    std::istringstream in(raw), supply("1,'1 ',0,200,0,10,0\n3,'1 ',0,200,0,30,0\n");
    Net net(in);
    net.ReadSupply(supply);
    const double g3 = 7.5 / 0.875;
    const double optimum = 10 * (90 - g3) + 30 * g3;
    testing::internal::CaptureStdout();
    const double value = net.DCOPF();
    testing::internal::GetCapturedStdout();
    EXPECT_NEAR(value, optimum, 1e-6 * optimum);
    EXPECT_NEAR(net.Gens()[1].Output.real() * 100, g3, 1e-6);
    EXPECT_NEAR(DenseReference(net, FreeSide::Generation), optimum, 1e-4 * optimum);
}

} // namespace
