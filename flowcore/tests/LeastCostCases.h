#ifndef FLOWCORE_TESTS_LEASTCOSTCASES_H
#define FLOWCORE_TESTS_LEASTCOSTCASES_H

// Small dispatches with their least costs found by enumeration: every
// sharing on a 0.05 MW grid (for the rows of many units, every output of the
// concave unit on that grid, the convex units shared exactly), refined
// around the cheapest point. Each unit stands on a bus of its own, the
// first on the swing bus, joined to it by a lossless line without rating,
// and the load on a bus of its own.

#include "DCOPFTestCases.h"
#include "PiecewiseLinearCurve.h"

#include <string>
#include <vector>

namespace flowcore_test {

struct LeastCostUnit {
    std::vector<double> coefficients;   // a polynomial of MW, c0 first; empty for the piecewise-linear curve
    std::vector<double> points, values; // the piecewise-linear curve (MW and cost)
    double pMin = 0.0, pMax = 0.0;      // MW
};

struct LeastCostCase {
    const char* what;
    std::vector<LeastCostUnit> units;
    double load;                  // MW
    std::vector<double> outputs;  // MW of the first units
    double cost;
};

// n units on -9999..9999 MW: the first 20 p - 0.00001 p^2, unit k
// (20 + 0.001 k) p + 0.001 p^2.
inline std::vector<LeastCostUnit> ManyUnitsBesideAConcaveOne(int n)
{
    std::vector<LeastCostUnit> units{{{0.0, 20.0, -0.00001}, {}, {}, -9999.0, 9999.0}};
    for (int k = 1; k < n; ++k)
        units.push_back({{0.0, 20.0 + 0.001 * k, 0.001}, {}, {}, -9999.0, 9999.0});
    return units;
}

inline std::vector<LeastCostCase> LeastCostCases()
{
    const LeastCostUnit fixedAt30{{0.0, 10.0}, {}, {}, 30.0, 30.0};
    return {
        {"a cubic curve among convex ones",
         {{{0.0, 10.0, -0.2, 0.001}, {}, {}, 0.0, 200.0},
          {{0.0, 6.0, 0.01}, {}, {}, 0.0, 200.0},
          {{0.0, 5.0, 0.02}, {}, {}, 0.0, 200.0}},
         259.0,
         {126.571355, 71.619097, 60.809549},
         948.375343051},
        {"5 units beside a concave one", ManyUnitsBesideAConcaveOne(5), 259.0, {275.000015, -3.250004}, 5179.2665},
        {"62 units beside a concave one", ManyUnitsBesideAConcaveOne(62), 259.0, {3088.458575, -31.384567},
         5123.416730768},
        // The concave unit at its limit.
        {"200 units beside a concave one", ManyUnitsBesideAConcaveOne(200), 259.0, {9999.0, 0.555276},
         3518.746598032},
        {"two concave curves",
         {{{0.0, 20.0, -0.001}, {}, {}, 0.0, 300.0}, {{0.0, 10.0, -0.001}, {}, {}, 0.0, 300.0}},
         150.0,
         {0.0, 150.0},
         1477.5},
        {"a concave curve beside a convex one",
         {{{0.0, 10.0, -0.001}, {}, {}, 0.0, 300.0}, {{0.0, 5.0, 0.01}, {}, {}, 0.0, 300.0}},
         300.0,
         {500.0 / 9.0, 300.0 - 500.0 / 9.0},
         2372.222222222},
        // Marginal cost 14.8 between the slopes 10 and 20 of the breakpoint.
        {"a concave curve beside a piecewise-linear one at a breakpoint",
         {{{0.0, 15.0, -0.001}, {}, {}, 0.0, 300.0}, {{}, {0.0, 100.0, 300.0}, {0.0, 1000.0, 5000.0}, 0.0, 300.0}},
         200.0,
         {100.0, 100.0},
         2490.0},
        {"zero-cost and fixed units beside a concave one",
         {{{0.0, 20.0, -0.01}, {}, {}, 0.0, 300.0}, {{0.0}, {}, {}, 0.0, 50.0}, fixedAt30},
         200.0,
         {120.0, 50.0, 30.0},
         2556.0},
    };
}

// The network of a case, its supply curves read (the piecewise-linear ones
// set after).
inline std::unique_ptr<Net> LeastCostNet(const LeastCostCase& c)
{
    RawCase raw;
    const int n = static_cast<int>(c.units.size());
    std::string supply;
    for (int k = 0; k < n; ++k) {
        const LeastCostUnit& unit = c.units[k];
        raw.buses.push_back(BusLine(k + 1, k == 0 ? 3 : 2));
        raw.gens.push_back(GenLine(k + 1, "'1 '", 0, 0, 9999, -9999, unit.pMax, unit.pMin));
        if (k > 0)
            raw.branches.push_back(RatedBranchLine(1, k + 1, 0.1, 0.0));
        std::string line = std::to_string(k + 1) + ",'1 ',-9999,9999";
        for (const double coefficient : unit.coefficients.empty() ? std::vector<double>{0.0} : unit.coefficients) {
            std::ostringstream value;
            value.precision(17);
            value << coefficient;
            line += "," + value.str();
        }
        supply += line + "\n";
    }
    raw.buses.push_back(BusLine(n + 1, 1, c.load));
    raw.branches.push_back(RatedBranchLine(1, n + 1, 0.1, 0.0));
    std::unique_ptr<Net> net = ReadMarket(raw, supply);
    for (int k = 0; k < n; ++k)
        if (c.units[k].coefficients.empty())
            net->Gens()[k].Cost = PiecewiseLinearCurve(c.units[k].points, c.units[k].values);
    return net;
}

} // namespace flowcore_test

#endif
