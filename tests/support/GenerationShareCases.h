#ifndef OHMIX_TESTS_SUPPORT_GENERATIONSHARECASES_H
#define OHMIX_TESTS_SUPPORT_GENERATIONSHARECASES_H

// Units of unusual but legal data at one bus of the IEEE 14-bus case
// (tests/data/ieee14.raw), for what a power flow gives each of them in both
// network models. Every unit record stays finite and the units add up to
// their bus's solved output.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct ShareUnit {
    const char* id;
    double pg, qg, qt, qb, pt, pb;  // MW and Mvar; an infinite limit is set by the host after the read
    double p, q;                    // MW and Mvar after the solution; NaN where not checked
};

struct GenerationShareCase {
    const char* what;
    int bus;                       // whose unit line of IEEE 14 the units replace
    std::vector<ShareUnit> units;  // in service
    double tolerance;              // of p and q; 0: exactly
};

inline std::vector<GenerationShareCase> GenerationShareCases()
{
    const double inf = HUGE_VAL;
    const double none = std::numeric_limits<double>::quiet_NaN();
    return {
        // The swing's 232.39 MW and -16.55 Mvar: each keeps what it gave and
        // takes half of the change, not shares in proportion to a sum of 0.1
        // MW (232391.65 and -232159.26 MW).
        {"fixed units of both signs at the swing bus",
         1,
         {{"'1 '", 100.0, 10.0, 10.0, 10.0, 0.0, 0.0, 216.145, 1.725},
          {"'2 '", -99.9, -10.0, -10.0, -10.0, 0.0, 0.0, 16.245, -18.275}},
         0.01},
        // Each its lower limit and the rest by range: 50 + 182.39 * 150 / 250.
        {"lower limits first", 1,
         {{"'1 '", 116.2, -8.45, 9999.0, -9999.0, 200.0, 50.0, 159.43, none},
          {"'2 '", 116.2, -8.45, 9999.0, -9999.0, 100.0, 0.0, 72.96, none}},
         0.01},
        // A total beyond the summed limits takes every unit beyond its own.
        {"beyond the summed limits", 1,
         {{"'1 '", 232.4, -16.9, 9999.0, -9999.0, 100.0, 0.0, 154.93, none},
          {"'2 '", 0.0, 0.0, 9999.0, -9999.0, 50.0, 0.0, 77.46, none}},
         0.01},
        // An infinite limit counts as the sum of the absolute total and the
        // finite limits: 342.39 MW, 20014.55 Mvar.
        {"infinite limits set by a host", 1,
         {{"'1 '", 150.0, -16.9, inf, -inf, inf, 0.0, 176.10, -11.04},
          {"'2 '", 82.4, 0.0, 9999.0, -9999.0, 100.0, 10.0, 56.29, -5.51}},
         0.01},
        // One unit's QMax infinite: the stand-in, 134.06 Mvar, is bus 2's
        // 43.56 Mvar and the finite limits, never the outputs, so that a
        // re-solve gives the same shares.
        {"three units under voltage control, one QMax infinite", 2,
         {{"'1 '", 30.0, 40.0, inf, -40.0, 60.0, 0.0, 30.0, 24.77},
          {"'2 '", 5.0, 2.0, 50.0, 0.0, 10.0, 0.0, 5.0, 18.61},
          {"'3 '", 5.0, 0.4, 0.5, 0.0, 10.0, 0.0, 5.0, 0.19}},
         0.01},
        {"three units under voltage control, a QMax and a QMin infinite", 2,
         {{"'1 '", 30.0, 40.0, inf, -40.0, 60.0, 0.0, 30.0, 65.63},
          {"'2 '", 5.0, 2.0, 50.0, -inf, 10.0, 0.0, 5.0, -22.37},
          {"'3 '", 5.0, 0.4, 0.5, 0.0, 10.0, 0.0, 5.0, 0.30}},
         0.01},
        // The widest range takes the rounding remainder, never the fixed
        // unit, which keeps its 30 MW and 5 Mvar exactly.
        {"infinite limits and a fixed unit last at the swing bus", 1,
         {{"'1 '", 150.0, -10.0, inf, -20.0, inf, 0.0, none, none},
          {"'2 '", 52.4, -1.9, 10.0, -inf, 100.0, -inf, none, none},
          {"'3 '", 30.0, 5.0, 5.0, 5.0, 30.0, 30.0, 30.0, 5.0}},
         0.0},
        // Bus 6's 12.73 Mvar shared by ranges of 2e13 and 2e7 Mvar, to the
        // last digits of the smaller share.
        {"far reactive limits", 6,
         {{"'1 '", 0.0, 12.2, 1e13, -1e13, 0.0, 0.0, 0.0, none},
          {"'2 '", 0.0, 0.0, 1e7, -1e7, 0.0, 0.0, 0.0, 1.2731e-5}},
         1e-6},
        // Bus 3 needs 25.1 Mvar and bus 8 17.6: held at a limit, each unit
        // takes its own exactly, also when a re-solve finds the bus's need
        // a rounding inside the limit.
        {"two units held at their upper limits", 3,
         {{"'1 '", 0.0, 23.4, 12.0, 0.0, 0.0, 0.0, 0.0, 12.0},
          {"'2 '", 0.0, 0.0, 8.0, -5.0, 0.0, 0.0, 0.0, 8.0}},
         0.0},
        {"a unit held at its lower limit", 8,
         {{"'1 '", 0.0, 17.4, 40.0, 22.0, 0.0, 0.0, 0.0, 22.0}},
         0.0},
        // A power flow does not dispatch: by range they would give 31.43 and
        // 8.57 MW.
        {"scheduled MW at a bus under voltage control", 2,
         {{"'1 '", 30.0, 42.4, 30.0, -20.0, 60.0, 10.0, 30.0, none},
          {"'2 '", 10.0, 0.0, 20.0, -20.0, 20.0, 0.0, 10.0, none}},
         0.0},
    };
}

// IEEE 14 with the unit line of bus c.bus replaced by c.units' lines, each
// with the old line's other fields; an infinite limit is written as 0.
inline std::string Ieee14WithUnits(std::string ieee14, const GenerationShareCase& c)
{
    std::ostringstream start;
    start << std::setw(6) << c.bus << ",'1 ',";
    const std::size_t at = ieee14.find(start.str());
    const std::size_t end = at == std::string::npos ? at : ieee14.find('\n', at);
    if (end == std::string::npos)
        throw std::runtime_error("no unit line of bus " + std::to_string(c.bus) + " in the IEEE 14-bus case");
    std::vector<std::string> fields;
    std::istringstream line(ieee14.substr(at, end - at));
    for (std::string field; std::getline(line, field, ',');)
        fields.push_back(field);
    if (fields.size() != 18)
        throw std::runtime_error("a unit line of IEEE 14 without 18 fields");
    std::string lines;
    for (const ShareUnit& unit : c.units) {
        const std::pair<std::size_t, double> values[] = {{2, unit.pg}, {3, unit.qg}, {4, unit.qt},
                                                         {5, unit.qb}, {16, unit.pt}, {17, unit.pb}};
        fields[1] = unit.id;
        for (const auto& [index, value] : values) {
            std::ostringstream text;
            text << std::setprecision(17) << (std::isinf(value) ? 0.0 : value);
            fields[index] = text.str();
        }
        for (std::size_t k = 0; k < fields.size(); ++k)
            lines += (k == 0 ? "" : ",") + fields[k];
        lines += '\n';
    }
    return ieee14.replace(at, end - at + 1, lines);
}

// The sums of the units' outputs add up to the bus's solved output within
// the rounding of that total.
inline double SumTolerance(double total)
{
    return 1e-12 * std::abs(total);
}

// Checks a unit's output (MW or Mvar) against a case's: exactly where the
// case's tolerance is 0, nothing where it gives NaN.
inline void ExpectOutput(double output, double expected, double tolerance, const std::string& what)
{
    if (std::isnan(expected))
        return;
    if (tolerance == 0.0)
        EXPECT_EQ(output, expected) << what;
    else
        EXPECT_NEAR(output, expected, tolerance) << what;
}

#endif
