// The optimal power flows on the unit mixes of published networks (fixed
// units, units without cost, ties between equal-cost units, a bus with three
// units), against a reference solve of the same problem by Ipopt over its
// dense rows, and with their certificates checked.
#include "Certificate.h"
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

// The three-bus market with its generators and supply curves replaced.
struct Mix {
    const char* what;
    std::vector<std::string> gens;
    std::string supply;
};

const Mix Mixes[] = {
    {"fixed unit", {GenLine(1, "'1 '", 0, 0, 9999, -9999, 300, 0), GenLine(1, "'2 '", 20, 0, 9999, -9999, 20, 20),
                    GenLine(2, "'1 '", 0, 0, 9999, -9999, 300, 0)},
     "1,'1 ',0,300,0,10,0.01\n1,'2 ',20,20,0,0,0\n2,'1 ',0,300,0,20,0.01\n"},
    {"zero-cost unit", {GenLine(1, "'1 '", 0, 0, 9999, -9999, 300, 0), GenLine(2, "'1 '", 0, 0, 9999, -9999, 300, 0),
                        GenLine(2, "'2 '", 0, 0, 9999, -9999, 50, 0)},
     "1,'1 ',0,300,0,10,0.01\n2,'1 ',0,300,0,20,0.01\n2,'2 ',0,50,0,0,0\n"},
    {"ties", {GenLine(1, "'1 '", 0, 0, 9999, -9999, 80, 0), GenLine(1, "'2 '", 0, 0, 9999, -9999, 80, 0),
              GenLine(2, "'1 '", 0, 0, 9999, -9999, 100, 0), GenLine(2, "'2 '", 0, 0, 9999, -9999, 300, 0)},
     "1,'1 ',0,80,0,12,0\n1,'2 ',0,80,0,12,0\n2,'1 ',0,100,0,12,0\n2,'2 ',0,300,0,20,0.01\n"},
    {"three units at a bus",
     {GenLine(1, "'1 '", 0, 0, 9999, -9999, 50, 0), GenLine(1, "'2 '", 0, 0, 9999, -9999, 30, 0),
      GenLine(1, "'3 '", 0, 0, 9999, -9999, 200, 0), GenLine(2, "'1 '", 0, 0, 9999, -9999, 300, 0)},
     "1,'1 ',0,50,100,15,0\n1,'2 ',0,30,0,0,0\n1,'3 ',0,200,0,10,0.05\n2,'1 ',0,300,0,20,0.001\n"},
};

// Benefits at buses 2 and 3 (first loads), one of them linear.
const char* const Demand = "2,'B2',0,100,0,30,0\n3,'B3',0,250,0,60,-0.1\n";

// Congested: every line rated so that at the optimum of the least-cost study
// all three bind at once (bus 1 then generates exactly 30 MW), a degenerate
// vertex like those of networks with many binding ratings.
std::unique_ptr<Net> MixNet(const Mix& mix, bool congested = false)
{
    RawCase raw = ThreeBusMarket();
    raw.buses[1] = BusLine(2, 2, 10, 0, 0, 0, 1.0, 0.0, "'B2'");
    raw.gens = mix.gens;
    if (congested)
        raw.branches = {RatedBranchLine(1, 2, 0.1, 30.0), RatedBranchLine(1, 3, 0.1, 60.0),
                        RatedBranchLine(2, 3, 0.1, 90.0)};
    auto net = ReadMarket(raw, mix.supply, Demand);
    for (Bus& bus : net->Buses())
        bus.SumGens();
    return net;
}

// The reference's objective and derivatives: the units' costs, their
// constants included, less the first loads' benefits.
Net* Reference = nullptr;
const OPFProblem* Problem = nullptr;

void Objective(int, double x[], double* f)
{
    double value = UnitCost(*Problem, Reference->Buses(), x) + UnitCostConstant(*Problem);
    for (size_t i = 0; Problem->demand >= 0 && i < Reference->Buses().size(); ++i)
        if (!Reference->Buses()[i].LoadPtrs.empty())
            value -= Reference->Buses()[i].LoadPtrs.front()->Cost.Cost(x[Problem->demand + i] * Reference->PBase());
    *f = value;
}

template <DerivativeOrder order>
void Derivative(int nvar, double x[], double out[])
{
    std::fill(out, out + nvar, 0.0);
    AddGenerationDerivatives(*Problem, Reference->Buses(), x, order, out);
    if (Problem->demand >= 0)
        AddDemandDerivatives(*Problem, Reference->Buses(), Reference->PBase(), x, order, out);
}

// The optimal value by Ipopt over the dense rows of the study that frees side; -1 when uncertified.
double DenseReference(Net& net, FreeSide side)
{
    std::vector<Branch> branches;
    for (const Bus& bus : net.Buses())
        for (const Branch* branch : bus.BranchPtrs)
            if (std::none_of(branches.begin(), branches.end(),
                             [branch](const Branch& b) { return b.FromIndex == branch->FromIndex &&
                                                                b.ToIndex == branch->ToIndex && b.CKT() == branch->CKT(); }))
                branches.push_back(*branch);
    OPFProblem p = BuildProblem(net.Buses(), branches, RecordShifts(branches), net.PBase(), side);
    Reference = &net;
    Problem = &p;
    LinearProblem lp;
    lp.fcn = Objective;
    lp.gradient = Derivative<DerivativeOrder::First>;
    lp.curvature = Derivative<DerivativeOrder::Second>;
    lp.nvar = p.nvar;
    lp.ncon = p.ncon;
    lp.neq = p.n;
    const std::vector<double> dense = p.Dense();
    lp.rowStart.push_back(0);
    for (int r = 0; r < p.ncon; ++r) {
        for (int j = 0; j < p.nvar; ++j)
            if (dense[static_cast<size_t>(r) * p.nvar + j] != 0.0) {
                lp.columns.push_back(j);
                lp.values.push_back(dense[static_cast<size_t>(r) * p.nvar + j]);
            }
        lp.rowStart.push_back(static_cast<int>(lp.columns.size()));
    }
    lp.b = p.b;
    lp.lower = p.lower;
    lp.upper = p.upper;
    std::vector<double> x(p.nvar), multipliers;
    for (int j = 0; j < p.nvar; ++j)
        x[j] = std::clamp(0.0, p.lower[j], p.upper[j]);
    Certificate certificate;
    if (SolveSparseProblem(lp, x, multipliers, certificate) != SolveStatus::Solved)
        return -1.0;
    double value = 0.0;
    Objective(p.nvar, x.data(), &value);
    return value;
}

TEST(OPFRealShapeTest, UnitMixesOfPublishedNetworksSolveToTheReferenceOptimumWithACertificate)
{
    struct Study {
        const char* what;
        FreeSide side;
        double (Net::*opf)();
    } studies[] = {{"DCOPF", FreeSide::Generation, &Net::DCOPF},
                   {"DCOPFFlexD", FreeSide::Demand, &Net::DCOPFFlexD},
                   {"DCOPFFlexGD", FreeSide::Both, &Net::DCOPFFlexGD}};
    for (bool congested : {false, true})
        for (const Mix& mix : Mixes)
            for (const Study& study : studies) {
                const std::string what = std::string(mix.what) + ", " + study.what + (congested ? ", congested" : "");
                auto reference = MixNet(mix, congested);
                const double optimum = DenseReference(*reference, study.side);
                ASSERT_NE(optimum, -1.0) << what;
                auto net = MixNet(mix, congested);
                testing::internal::CaptureStdout();
                const double value = (*net.*study.opf)();
                testing::internal::GetCapturedStdout();
                const MinConReport& report = MinConLastReport();
                EXPECT_EQ(report.method, MinConMethod::InteriorPoint) << what;
                EXPECT_FALSE(report.fallback) << what;
                EXPECT_TRUE(report.certified) << what;
                EXPECT_LE(std::max({report.primal, report.dual, report.gap}), CertificateTolerance) << what;
                EXPECT_NEAR(value, optimum, 1e-8 * std::max(1.0, std::fabs(optimum))) << what;
            }
}

// Studies without a feasible point end in "no solution" on the interior
// point's proof, without the fallback: short of generation in all, or of
// line capacity into bus 3 (80 MW over the lines rated 60 and 20 MVA).
TEST(OPFRealShapeTest, InfeasibleStudiesEndInNoSolutionWithoutTheFallback)
{
    struct Case {
        const char* what;
        double (Net::*opf)();
        double rating13, rating23, load3;
        double output1; // of bus 1's unit (MW), the generation that Net::DCOPFFlexD keeps
        const char* demand;
        const char* message;
        bool onStandardError;
    } cases[] = {
        {"DCOPF, load beyond every unit's limit", &Net::DCOPF, 0.0, 0.0, 700.0, 0.0, "", "No DCOPF solution", true},
        {"DCOPF, load beyond the lines into its bus", &Net::DCOPF, 60.0, 20.0, 150.0, 0.0, "", "No DCOPF solution",
         true},
        {"DCOPFFlexD, fixed generation beyond the demands' limits", &Net::DCOPFFlexD, 0.0, 0.0, 150.0,
         400.0, "3,'B3',0,300,0,60,-0.1\n",
         "No DCOPFFlexD() solution", false},
        {"DCOPFFlexD, generation beyond the lines out of its bus", &Net::DCOPFFlexD, 60.0, 20.0, 150.0,
         150.0, "3,'B3',0,300,0,60,-0.1\n",
         "No DCOPFFlexD() solution", false},
        {"DCOPFFlexGD, least demand beyond the lines into its bus", &Net::DCOPFFlexGD, 60.0, 20.0, 150.0, 0.0,
         "3,'B3',100,250,0,60,-0.1\n", "No DCOPFFlexGD() solution", false},
    };
    for (const Case& c : cases) {
        RawCase raw = ThreeBusMarket(c.rating13, c.load3);
        raw.branches[2] = RatedBranchLine(2, 3, 0.1, c.rating23);
        raw.gens[0] = GenLine(1, "'1 '", c.output1, 0, 9999, -9999, 300, 0);
        auto net = ReadMarket(raw, ThreeBusSupply(), c.demand);
        for (Bus& bus : net->Buses())
            bus.SumGens();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const double value = (*net.*c.opf)();
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(value, -1.0) << c.what;
        EXPECT_NE((c.onStandardError ? err : out).find(c.message), std::string::npos) << c.what;
        const MinConReport& report = MinConLastReport();
        EXPECT_TRUE(report.infeasible) << c.what;
        EXPECT_FALSE(report.fallback) << c.what;
        EXPECT_FALSE(report.certified) << c.what;
    }
}

// A unit at the end of a single line, its output fixed at the line's rating:
// the bus's balance is that line's flow, so the rating holds with equality
// and the problem has no interior. The studies solve it themselves; the
// least-cost study as the market with 50 MW less load at bus 3.
TEST(OPFRealShapeTest, AFixedUnitAtTheEndOfALineRatedForItsOutputIsSolvedWithACertificate)
{
    RawCase raw = ThreeBusMarket();
    raw.buses.push_back(BusLine(4, 2, 0, 0, 0, 0, 1.0, 0.0, "'B4'"));
    raw.gens.push_back(GenLine(4, "'1 '", 50, 0, 9999, -9999, 50, 50));
    raw.branches.push_back(RatedBranchLine(4, 3, 0.05, 50.0));
    const std::string supply = std::string(ThreeBusSupply()) + "4,'1 ',50,50,0,0,0\n";
    auto net = ReadMarket(raw, supply, "3,'B3',0,300,0,60,-0.1\n");
    for (Bus& bus : net->Buses())
        bus.SumGens();
    auto market = ReadMarket(ThreeBusMarket(60.0, 100.0), ThreeBusSupply());
    EXPECT_NEAR(net->DCOPF(), market->DCOPF(), 1e-8 * 2853);
    const MinConReport dcopf = MinConLastReport();
    EXPECT_TRUE(dcopf.certified && !dcopf.fallback);

    testing::internal::CaptureStdout();
    const double value = net->DCOPFFlexD();
    testing::internal::GetCapturedStdout();
    EXPECT_LT(value, 0.0);
    EXPECT_TRUE(MinConLastReport().certified && !MinConLastReport().fallback);
    double generation = 0.0;
    for (const Bus& bus : net->Buses())
        generation += bus.GenSum.real();
    EXPECT_NEAR(net->Buses()[2].LoadPtrs.front()->SP.real(), generation, 1e-9);
}

// The price studies on the same mixes: each runs two certified optimal power
// flows and prices every bus but the second.
TEST(OPFRealShapeTest, PriceStudiesOnTheUnitMixesRestOnCertifiedOptima)
{
    const TNT::Array2D<double>& (Net::*studies[])(int, int, double) = {&Net::LMPG, &Net::LMPD, &Net::LMPGD};
    for (const Mix& mix : Mixes)
        for (auto study : studies) {
            auto net = MixNet(mix);
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr(); // the power flows' sharing of the swing bus
            const TNT::Array2D<double> prices = (*net.*study)(1, 3, 1.0);
            testing::internal::GetCapturedStderr();
            testing::internal::GetCapturedStdout();
            EXPECT_TRUE(MinConLastReport().certified && !MinConLastReport().fallback) << mix.what;
            ASSERT_EQ(prices.dim1(), 2) << mix.what;
            for (int r = 0; r < 2; ++r)
                EXPECT_TRUE(std::isfinite(prices[r][1])) << mix.what;
        }
}

// Fixed and tied units: the dispatch meets the load at equal incremental
// cost, the fixed unit at its output and tied units sharing alike.
TEST(OPFRealShapeTest, EconomicDispatchAndBusSharingHoldFixedAndTiedUnits)
{
    auto fixed = MixNet(Mixes[0]);
    fixed->ED();
    EXPECT_EQ(fixed->Gens()[1].Output.real(), 0.20);
    EXPECT_NEAR(fixed->Gens()[0].Output.real() + fixed->Gens()[2].Output.real(), 1.40, 1e-12);

    auto ties = MixNet(Mixes[2]);
    Bus& bus1 = ties->Buses()[0];
    EXPECT_NEAR(bus1.DistributeGens(1.0), 12 * 100.0, 1e-9);
    EXPECT_NEAR(ties->Gens()[0].Output.real(), 0.5, 1e-12);
    EXPECT_NEAR(ties->Gens()[1].Output.real(), 0.5, 1e-12);
}

} // namespace
