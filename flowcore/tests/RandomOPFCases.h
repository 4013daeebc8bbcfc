#ifndef FLOWCORE_TESTS_RANDOMOPFCASES_H
#define FLOWCORE_TESTS_RANDOMOPFCASES_H

// Small random cases for the DC optimal power flows, 2 to 6 buses, each with
// a unit and a load whose curves are convex, concave, cubic or piecewise
// linear, on a network that binds nothing: every one has a least cost. The
// same seed gives the same cases on every platform.

#include "DCOPFTestCases.h"
#include "PiecewiseLinearCurve.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace flowcore_test {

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
inline CostCurve DrawCurve(Draw& draw, double lo, double hi, double slope)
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
inline std::unique_ptr<Net> CaseNet(const RandomCase& c)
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
inline RandomCase DrawCase(Draw& draw, bool fixedGeneration)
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

} // namespace flowcore_test

#endif
