// The DC optimal power flows on small random cases, 2 to 6 units and loads
// with convex, concave, cubic and piecewise-linear curves on a network that
// binds nothing: every one has a least cost, and every study ends at a local
// least cost, never refusing. The cases come from a fixed seed.
#include "DCOPFTestCases.h"
#include "PiecewiseLinearCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace flowcore_test;

namespace {

// A small linear congruential generator: the same cases on every platform.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    double Uniform(double lo, double hi)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    int Below(int n) { return static_cast<int>(Uniform(0.0, n)) % n; }

private:
    std::uint64_t state_;
};

// A curve on lo .. hi MW: convex or concave quadratic, cubic, or piecewise
// linear through four points with slopes in any order.
CostCurve DrawCurve(Draw& draw, double lo, double hi, double slope)
{
    switch (draw.Below(4)) {
    case 0:
        return CostCurve({0.0, draw.Uniform(0.5, 1.5) * slope, draw.Uniform(0.005, 0.05)}, lo, hi);
    case 1:
        return CostCurve({0.0, draw.Uniform(1.0, 2.0) * slope, -draw.Uniform(0.01, 0.08)}, lo, hi);
    case 2:
        return CostCurve({0.0, draw.Uniform(1.0, 2.0) * slope, -draw.Uniform(0.05, 0.2), draw.Uniform(0.0005, 0.002)},
                         lo, hi);
    default: {
        std::vector<double> points{lo}, values{0.0};
        for (int k = 1; k < 4; ++k) {
            points.push_back(lo + (hi - lo) * k / 3.0);
            values.push_back(values.back() + draw.Uniform(0.5, 2.0) * slope * (points[k] - points[k - 1]));
        }
        return PiecewiseLinearCurve(points, values);
    }
    }
}

struct Term {
    CostCurve curve;
    double lo, hi; // MW
};

struct RandomCase {
    std::vector<Term> units, loads;       // one of each on every bus
    std::vector<double> outputs, demands; // MW as they stand
};

// Bus 1 the swing bus, every bus joined to it by an unrated lossless line.
std::unique_ptr<Net> CaseNet(const RandomCase& c)
{
    RawCase raw;
    const int n = static_cast<int>(c.units.size());
    for (int k = 0; k < n; ++k) {
        const std::string name = "'B" + std::to_string(k + 1) + "'";
        raw.buses.push_back(BusLine(k + 1, k == 0 ? 3 : 2, c.demands[k], 0, 0, 0, 1.0, 0.0, name));
        raw.gens.push_back(GenLine(k + 1, "'1 '", c.outputs[k], 0, 9999, -9999, c.units[k].hi, c.units[k].lo));
        if (k > 0)
            raw.branches.push_back(RatedBranchLine(1, k + 1, 0.1, 0.0));
    }
    auto net = ReadMarket(raw, "");
    for (int k = 0; k < n; ++k) {
        // The limits as drawn, not as the raw text's digits keep them: the
        // curves' points end there.
        net->Gens()[k].PMin = c.units[k].lo / net->PBase();
        net->Gens()[k].PMax = c.units[k].hi / net->PBase();
        net->Gens()[k].Cost = c.units[k].curve;
        net->Buses()[k].LoadPtrs.front()->Cost = c.loads[k].curve;
        net->Buses()[k].SumGens();
    }
    return net;
}

// Units of 50 .. 150 MW and loads of 0 .. 30 MW at least and 30 .. 120 MW
// more at most; the outputs, or with fixedGeneration the demands, share a
// total the others' limits can meet.
RandomCase DrawCase(Draw& draw, bool fixedGeneration)
{
    RandomCase c;
    const int n = 2 + draw.Below(5);
    double capacity = 0.0, least = 0.0, most = 0.0;
    for (int k = 0; k < n; ++k) {
        const double pMax = draw.Uniform(50.0, 150.0);
        c.units.push_back({DrawCurve(draw, 0.0, pMax, 20.0), 0.0, pMax});
        const double lo = draw.Uniform(0.0, 30.0), hi = lo + draw.Uniform(30.0, 120.0);
        Term load{DrawCurve(draw, lo, hi, 40.0), lo, hi};
        c.loads.push_back(load);
        capacity += pMax;
        least += lo;
        most += hi;
    }
    const double total = fixedGeneration ? draw.Uniform(least, most) : draw.Uniform(0.2, 0.8) * capacity;
    for (int k = 0; k < n; ++k) {
        const double outputShare = fixedGeneration ? c.units[k].hi / capacity : 0.0;
        c.outputs.push_back(outputShare * total);
        c.demands.push_back(fixedGeneration ? c.loads[k].lo + draw.Uniform(0.0, 1.0) * (c.loads[k].hi - c.loads[k].lo)
                                            : total / n);
    }
    return c;
}

// Cost less benefit of the free terms at the network's outputs and demands (MW).
struct Reading {
    std::vector<const CostCurve*> curves;
    std::vector<double> mw, lo, hi, sign; // sign +1 for a unit's MW, -1 for a demand's
    double Value(const std::vector<double>& at) const
    {
        double value = 0.0;
        for (std::size_t t = 0; t < at.size(); ++t)
            value += (sign[t] > 0 ? 1.0 : -1.0) * curves[t]->Cost(at[t]);
        return value;
    }
};

// True when no shift of delta MW of net supply between two free terms, within
// their limits, lowers the value by more than rounding.
bool NoShiftLowers(const Reading& r, double delta, std::string& found)
{
    const double at = r.Value(r.mw);
    for (std::size_t i = 0; i < r.mw.size(); ++i)
        for (std::size_t j = 0; j < r.mw.size(); ++j) {
            if (i == j)
                continue;
            std::vector<double> moved(r.mw);
            moved[i] -= r.sign[i] * delta; // less net supply from i
            moved[j] += r.sign[j] * delta; // more from j
            if (moved[i] < r.lo[i] - 1e-9 || moved[i] > r.hi[i] + 1e-9 || moved[j] < r.lo[j] - 1e-9 ||
                moved[j] > r.hi[j] + 1e-9)
                continue;
            if (r.Value(moved) < at - 1e-9 * std::max(1.0, std::fabs(at))) {
                found = "shift from term " + std::to_string(i) + " to " + std::to_string(j);
                return false;
            }
        }
    return true;
}

TEST(DCOPFRandomCasesTest, EveryStudyEndsAtALocalLeastCostWithoutRefusing)
{
    struct Study {
        const char* name;
        double (Net::*run)();
        bool units, loads; // free
    } studies[] = {{"DCOPF", &Net::DCOPF, true, false},
                   {"DCOPFFlexD", &Net::DCOPFFlexD, false, true},
                   {"DCOPFFlexGD", &Net::DCOPFFlexGD, true, true}};
    Draw draw(20261217);
    for (const Study& study : studies)
        for (int n = 0; n < 20; ++n) {
            const RandomCase c = DrawCase(draw, !study.units);
            auto net = CaseNet(c);
            const std::string what = std::string(study.name) + ", case " + std::to_string(n);
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            const double value = (net.get()->*study.run)();
            const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
            EXPECT_EQ(out, "") << what;
            EXPECT_NE(value, -1.0) << what;
            // The closing power flow leaves the swing unit within its
            // tolerance of the optimum: the lossless balance gives it.
            double swing = 0.0;
            for (std::size_t k = 0; k < c.units.size(); ++k)
                swing += (net->Loads()[k].SP.real() - (k > 0 ? net->Gens()[k].Output.real() : 0.0)) * net->PBase();
            Reading r;
            for (std::size_t k = 0; k < c.units.size(); ++k) {
                if (study.units) {
                    r.curves.push_back(&c.units[k].curve);
                    r.mw.push_back(k == 0 ? swing : net->Gens()[k].Output.real() * net->PBase());
                    r.lo.push_back(c.units[k].lo);
                    r.hi.push_back(c.units[k].hi);
                    r.sign.push_back(1.0);
                }
                if (study.loads) {
                    r.curves.push_back(&c.loads[k].curve);
                    r.mw.push_back(net->Loads()[k].SP.real() * net->PBase());
                    r.lo.push_back(c.loads[k].lo);
                    r.hi.push_back(c.loads[k].hi);
                    r.sign.push_back(-1.0);
                }
            }
            std::string found;
            EXPECT_TRUE(NoShiftLowers(r, 0.01, found)) << what << ": " << found;
        }
}

} // namespace
