// The DC optimal power flows with convex piecewise-linear curves: each
// reaches the least cost that an enumeration of the MW finds, kinks included.
#include "DCOPFTestCases.h"
#include "MinConGenLin.h"
#include "PiecewiseLinearCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace flowcore_test;

namespace {

// One free quantity of an enumeration, in MW: a unit's output (its cost
// counts) or a load's demand (minus its benefit counts).
struct Term {
    CostCurve curve;
    double lo, hi;
    bool demand;
};

// The least of sum cost - sum benefit over the terms' grid of step MW with
// supply (MW, net of what the terms do not hold) and the terms' generation
// equal to their demand (the last term takes what balances) and feasible(MW);
// at (MW) receives where it lies.
double Enumerate(const std::vector<Term>& terms, double supply, double step,
                 const std::function<bool(const std::vector<double>&)>& feasible, std::vector<double>& at)
{
    std::vector<double> mw(terms.size());
    double least = HUGE_VAL;
    std::function<void(std::size_t, double)> walk = [&](std::size_t k, double surplus) {
        const Term& term = terms[k];
        if (k + 1 == terms.size()) {
            mw[k] = term.demand ? surplus : -surplus;
            if (mw[k] < term.lo - 1e-9 || mw[k] > term.hi + 1e-9 || !feasible(mw))
                return;
            double value = 0.0;
            for (std::size_t j = 0; j < terms.size(); ++j)
                value += (terms[j].demand ? -1.0 : 1.0) * terms[j].curve.Cost(mw[j]);
            if (value < least) {
                least = value;
                at = mw;
            }
            return;
        }
        for (double x = term.lo; x <= term.hi + 1e-9; x += step) {
            mw[k] = x;
            walk(k + 1, surplus + (term.demand ? -x : x));
        }
    };
    walk(0, supply);
    return least;
}

bool AnyFlow(const std::vector<double>&)
{
    return true;
}

// IEEE 14's 259 MW with units 1 to 3 free on 0 .. 200 MW and those at buses
// 6 and 8 fixed at 0: the two kinked units stop at their kinks, 80 and 100
// MW, where 6 p + 0.01 p^2 meets the price at 79 MW, 1636.41 in all.
std::vector<Term> Ieee14Terms()
{
    return {{PiecewiseLinearCurve({0, 80, 200}, {0, 400, 2200}), 0, 200, false},
            {PiecewiseLinearCurve({0, 100, 200}, {0, 700, 1700}), 0, 200, false},
            {CostCurve({0, 6, 0.01}, 0, 200), 0, 200, false}};
}

std::unique_ptr<Net> Ieee14WithKinkedUnits()
{
    std::string path = Ieee14Path();
    auto net = std::make_unique<Net>(path);
    std::istringstream none;
    net->ReadSupply(none);
    const std::vector<Term> terms = Ieee14Terms();
    for (Generator& unit : net->Gens()) {
        unit.PMin = 0.0;
        unit.PMax = unit.I() <= 3 ? 2.0 : 0.0;
        if (unit.I() > 3)
            unit.Output.real(0.0);
        else
            unit.Cost = terms[unit.I() - 1].curve;
    }
    return net;
}

// The three-bus market with its line 1-3 rated 60 MVA: P1 <= 30 MW. The swing
// unit's curve turns from 5 to 8 a MW at 30 MW, cheaper than 10 P + 0.01 P^2
// throughout, so the line and the kink bind together.
std::vector<Term> RatedMarketTerms()
{
    return {{PiecewiseLinearCurve({0, 30, 300}, {0, 150, 2310}), 0, 300, false},
            {CostCurve({0, 10, 0.01}, 0, 300), 0, 300, false}};
}

std::unique_ptr<Net> RatedMarket()
{
    auto net = ReadMarket(ThreeBusMarket(60.0), ThreeBusSupply());
    const std::vector<Term> terms = RatedMarketTerms();
    for (std::size_t k = 0; k < 2; ++k)
        net->Gens()[k].Cost = terms[k].curve;
    return net;
}

// The unrated market with a concave unit at bus 1 (20 P - 0.01 P^2 up to
// 100 MW) and a kinked one at bus 2 (10, then 30 a MW from 100 MW, up to
// 200 MW): the concave unit takes what the kinked one leaves at its kink,
// 50 MW, where its marginal cost of 19 lies between the kink's slopes.
std::vector<Term> ConcaveBesideKinkTerms()
{
    return {{CostCurve({0, 20, -0.01}, 0, 100), 0, 100, false},
            {PiecewiseLinearCurve({0, 100, 200}, {0, 1000, 4000}), 0, 200, false}};
}

std::unique_ptr<Net> ConcaveBesideKink()
{
    auto net = ReadMarket(ThreeBusMarket(0.0), ThreeBusSupply());
    const std::vector<Term> terms = ConcaveBesideKinkTerms();
    for (std::size_t k = 0; k < 2; ++k) {
        net->Gens()[k].Cost = terms[k].curve;
        net->Gens()[k].PMax = terms[k].hi / net->PBase();
    }
    return net;
}

bool FlowOneThreeWithinRating(const std::vector<double>& mw)
{
    // Bus 3 draws everything: the flow on 1-3 is 2/3 P1 + 1/3 P2.
    return (2.0 * mw[0] + mw[1]) / 3.0 <= 60.0 + 1e-9;
}

// The demand market (unrated lines; 150 MW at bus 1 fixed, 10 MW at bus 2 and
// 150 MW at bus 3 as loads) with a kinked unit at bus 1 (10, then 20 a MW
// from 100 MW), 12 P + 0.02 P^2 at bus 2, the benefit 30 D - 0.1 D^2 at
// bus 2 and a kinked benefit at bus 3 (40, then 16 a MW from 50 MW).
//   Generation free: 160 MW at the price 14.4, the kinked unit at 100 MW.
//   Demand free: 150 MW at 16, D2 = 70 and D3 = 80 MW on its second segment.
//   Both free: the price 16 is the kink of unit 1 (100 MW) and the slope of
//   D3's second segment; P2 = 100, D2 = 70 and D3 = 130 MW.
std::vector<Term> DemandMarketTerms()
{
    return {{PiecewiseLinearCurve({0, 100, 300}, {0, 1000, 5000}), 0, 300, false},
            {CostCurve({0, 12, 0.02}, 0, 300), 0, 300, false},
            {CostCurve({0, 30, -0.1}, 0, 300), 0, 300, true},
            {PiecewiseLinearCurve({0, 50, 300}, {0, 2000, 6000}), 0, 300, true}};
}

std::unique_ptr<Net> KinkedDemandMarket()
{
    RawCase raw = ThreeBusMarket(0.0);
    raw.buses[1] = BusLine(2, 2, 10, 0, 0, 0, 1.0, 0.0, "'B2'");
    raw.gens[0] = GenLine(1, "'1 '", 150, 0, 9999, -9999, 300, 0);
    auto net = ReadMarket(raw, ThreeBusSupply());
    const std::vector<Term> terms = DemandMarketTerms();
    net->Gens()[0].Cost = terms[0].curve;
    net->Gens()[1].Cost = terms[1].curve;
    net->Buses()[1].LoadPtrs.front()->Cost = terms[2].curve;
    net->Buses()[2].LoadPtrs.front()->Cost = terms[3].curve;
    for (Bus& bus : net->Buses())
        bus.SumGens();
    return net;
}

// Where each term's MW stands in a solved network.
struct Reading {
    bool demand;
    int bus;
    std::string id;
};

double ReadMW(Net& net, const Reading& r)
{
    return (r.demand ? net.GetLoad(r.bus, r.id) : net.GetGen(r.bus, r.id)).real();
}

TEST(DCOPFPiecewiseTest, ConvexPiecewiseLinearCurvesReachTheEnumeratedLeastCost)
{
    const Reading unit1{false, 1, "'1 '"}, unit2{false, 2, "'1 '"}, unit3{false, 3, "'1 '"};
    const Reading load2{true, 2, "'B2'"}, load3{true, 3, "'B3'"};
    const std::vector<Term> market = DemandMarketTerms();
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Net>()> make;
        double (Net::*study)();
        std::vector<Term> terms;       // the free quantities
        std::vector<Reading> readings; // where each stands in the network
        double supply;                 // MW: fixed generation less fixed demand
        std::function<bool(const std::vector<double>&)> feasible;
        double step;     // of the enumeration, MW
        double leastCost;
        bool edApplies;  // no line binds and the demand is fixed
        int swingTerm;   // the term the closing power flow adds the losses to, or -1
        bool convex;     // every curve: the interior point's certified answer is the study's
    } cases[] = {
        {"IEEE 14, two units at their kinks", Ieee14WithKinkedUnits, &Net::DCOPF, Ieee14Terms(),
         {unit1, unit2, unit3}, -259.0, AnyFlow, 1.0, 1636.41, true, 0, true},
        {"a rated line binding at the swing unit's kink", RatedMarket, &Net::DCOPF, RatedMarketTerms(),
         {unit1, unit2}, -150.0, FlowOneThreeWithinRating, 0.5, 150 + 1200 + 0.01 * 120 * 120, false, 0, true},
        {"a concave unit beside a kinked one at its kink", ConcaveBesideKink, &Net::DCOPF, ConcaveBesideKinkTerms(),
         {unit1, unit2}, -150.0, AnyFlow, 1.0, 1000 - 25 + 1000, true, 0, false},
        {"generation free", KinkedDemandMarket, &Net::DCOPF, {market[0], market[1]}, {unit1, unit2}, -160.0,
         AnyFlow, 1.0, 1000 + 720 + 72, true, 0, true},
        {"demand free", KinkedDemandMarket, &Net::DCOPFFlexD, {market[2], market[3]}, {load2, load3}, 150.0,
         AnyFlow, 1.0, -(2100 - 490 + 2000 + 16 * 30), false, -1, true},
        {"both free", KinkedDemandMarket, &Net::DCOPFFlexGD, market, {unit1, unit2, load2, load3}, 0.0, AnyFlow, 5.0,
         1000 + 1400 - (2100 - 1000 * 0.49 + 2000 + 16 * 80), false, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<double> at;
        const double enumerated = Enumerate(c.terms, c.supply, c.step, c.feasible, at);
        ASSERT_NEAR(enumerated, c.leastCost, 1e-9) << c.what;
        auto net = c.make();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const double value = (net.get()->*c.study)();
        const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_NEAR(value, enumerated, 1e-6) << c.what;
        EXPECT_EQ(out, "") << c.what;
        if (c.convex) {
            const MinConReport& report = MinConLastReport();
            EXPECT_TRUE(report.method == MinConMethod::InteriorPoint && report.certified) << c.what;
        }
        for (std::size_t k = 0; k < c.readings.size(); ++k) {
            if (static_cast<int>(k) == c.swingTerm)
                continue;
            EXPECT_NEAR(ReadMW(*net, c.readings[k]), at[k], 1e-5) << c.what << ", term " << k;
        }
        if (!c.edApplies)
            continue;
        auto dispatched = c.make();
        dispatched->ED();
        EXPECT_NEAR(dispatched->ProdCost(), value, 1e-6) << c.what;
        for (std::size_t k = 0; k < c.readings.size(); ++k)
            EXPECT_NEAR(ReadMW(*dispatched, c.readings[k]), at[k], 1e-5) << c.what << ", ED term " << k;
    }
}

} // namespace

// A convex curve whose least lies inside its range, slopes -10 then 20 about
// 120 MW (cost 10,000 there): its cost variable reaches the breakpoint's value,
// and the value returned is the curves' cost at the outputs, to rounding.
// The swing unit costs nothing up to 50 MW, so the kinked one takes 120 of
// the 150 MW.
TEST(DCOPFPiecewiseTest, ACurveWhoseLeastLiesInsideItsRangeReachesItAtTheCostOfTheOutputs)
{
    auto net = ReadMarket(ThreeBusMarket(0.0), "1,'1 ',0,50,0\n");
    net->Gens()[0].PMax = 50.0 / net->PBase();
    const CostCurve kinked = PiecewiseLinearCurve({0, 120, 300}, {11200, 10000, 13600});
    net->Gens()[1].Cost = kinked;
    const double value = net->DCOPF();
    const double mw = ReadMW(*net, {false, 2, "'1 '"});
    EXPECT_NEAR(mw, 120.0, 1e-6);
    EXPECT_NEAR(value, kinked.Cost(net->Gens()[1].Output.real() * net->PBase()), 1e-14 * value);
    EXPECT_NEAR(value, 10000.0, 1e-4);
}

// A benefit of rising slopes, 20 then 40 a MW from 50 MW, at bus 2 beside
// 35 a MW at bus 3, sharing 100 MW: the benefit is greatest at either end,
// 3,500 with bus 3 taking all or 3,000 with bus 2, and least at the kink.
TEST(DCOPFPiecewiseTest, ABenefitOfRisingSlopesEndsAtAnEndOfItsRange)
{
    RawCase raw = ThreeBusMarket(0.0, 50.0);
    raw.buses[1] = BusLine(2, 2, 50, 0, 0, 0, 1.0, 0.0, "'B2'");
    raw.gens[0] = GenLine(1, "'1 '", 100, 0, 9999, -9999, 300, 0);
    auto net = ReadMarket(raw, ThreeBusSupply(), "3,'B3',0,100,0,35\n");
    net->Buses()[1].LoadPtrs.front()->Cost = PiecewiseLinearCurve({0, 50, 100}, {0, 1000, 3000});
    for (Bus& bus : net->Buses())
        bus.SumGens();
    testing::internal::CaptureStdout();
    const double value = net->DCOPFFlexD();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const double d2 = ReadMW(*net, {true, 2, "'B2'"});
    const bool busThreeTakesAll = d2 < 50.0;
    EXPECT_NEAR(d2, busThreeTakesAll ? 0.0 : 100.0, 1e-6);
    EXPECT_NEAR(value, busThreeTakesAll ? -3500.0 : -3000.0, 1e-6);
}

// 5 P + 0.01 P^2 sampled from 0 to 100 MW, its last point a rounding below
// the unit's PMax (CostCurve::Cost gives 0 between them), beside 20 P + 0.01
// P^2 at the swing bus: the cheap unit runs at its PMax, priced there as at
// the last point; its cost variable reaches that price.
TEST(DCOPFPiecewiseTest, ARangeEndingARoundingPastTheLastPointIsPricedToItsEnd)
{
    const CostCurve quadratic({0, 5, 0.01}, 0, 100);
    const std::vector<double> points{0.0, 100.0 / 3.0, 200.0 / 3.0, std::nextafter(100.0, 0.0)};
    std::vector<double> values;
    for (double mw : points)
        values.push_back(quadratic.Cost(mw));
    auto net = ReadMarket(ThreeBusMarket(0.0), "1,'1 ',0,300,0,20,0.01\n");
    net->Gens()[1].PMax = 1.0;
    net->Gens()[1].Cost = PiecewiseLinearCurve(points, values, 0.0, 100.0);
    const double value = net->DCOPF();
    EXPECT_NEAR(ReadMW(*net, {false, 2, "'1 '"}), 100.0, 1e-6);
    EXPECT_NEAR(value, quadratic.Cost(100.0) + 20.0 * 50.0 + 0.01 * 50.0 * 50.0, 1e-6);
}

// A constant added to every value of the piecewise-linear curves of the
// demand market moves no study's outputs or demands: the value moves by the
// constants alone.
TEST(DCOPFPiecewiseTest, AConstantOnAPiecewiseLinearCurveMovesNoAnswer)
{
    const double constant = 1e12;
    const Reading readings[] = {{false, 1, "'1 '"}, {false, 2, "'1 '"}, {true, 2, "'B2'"}, {true, 3, "'B3'"}};
    struct Study {
        const char* what;
        double (Net::*run)();
        double constants; // what the value moves by: the free units' constants less the free demands'
    } studies[] = {{"generation free", &Net::DCOPF, constant},
                   {"demand free", &Net::DCOPFFlexD, -constant},
                   {"both free", &Net::DCOPFFlexGD, 0.0}};
    for (const Study& study : studies) {
        auto plain = KinkedDemandMarket();
        const double expected = (plain.get()->*study.run)();
        auto offset = KinkedDemandMarket();
        for (CostCurve* curve : {&offset->Gens()[0].Cost, &offset->Buses()[2].LoadPtrs.front()->Cost})
            for (double& v : curve->Values)
                v += constant;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const double value = (offset.get()->*study.run)();
        EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "") << study.what;
        EXPECT_NEAR(value - study.constants, expected, 1e-3) << study.what;
        for (const Reading& r : readings)
            EXPECT_NEAR(ReadMW(*offset, r), ReadMW(*plain, r), 1e-6) << study.what << ", bus " << r.bus;
    }
}
