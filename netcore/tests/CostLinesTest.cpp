// Cost lines given to the elements of a hand-made network, laid out as
// published networks are: bus 101 holds three units, two of them under one
// identifier ('1 '), and a zero-cost unit '2 '; bus 102 one unit '1 '.
#include "CostLines.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A default Curve has empty coefficients and a zero maximum, which the test takes to mean that the
// unit was given no curve.
struct Curve {
    std::vector<double> Coefficients;
    double Min = 0.0;
    double Max = 0.0;
};

struct Unit {
    std::string Id;
    Curve Cost;
};

struct Expected {
    int unit; // index in the network's units
    std::vector<double> coefficients;
    double min, max;
};

TEST(CostLines, EveryElementOfTheLinesBusAndIdentifierGetsTheCurve)
{
    struct Case {
        const char* what;
        const char* file;
        // Each line reads bus, quoted identifier, minimum, maximum, then coefficients: "101,'1
        // ',10,200,0,20,0.01" gives min 10, max 200 and {0, 20, 0.01}, and "102,'1 ',0,100,5"
        // gives min 0, max 100 and {5}.
        std::vector<Expected> curves; // the units not listed keep no curve
        // A report names the line counted from 1 and quotes it whole; ' 1' does not match '1 ', so
        // the second line of the third case is reported rather than used.
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"two units under one identifier",
         "101,'1 ',10,200,0,20,0.01\n",
         {{0, {0, 20, 0.01}, 10, 200}, {1, {0, 20, 0.01}, 10, 200}},
         {}},
        {"a zero-cost unit beside them", "101,'2 ',0,50,0,0,0\n", {{2, {0, 0, 0}, 0, 50}}, {}},
        {"identifiers matched exactly, buses apart",
         "102,'1 ',0,100,5\n101,' 1',0,1,1\n",
         {{3, {5}, 0, 100}},
         {"Supply line 2 not used: no generator ' 1' at bus 101 in \"101,' 1',0,1,1\""}},
        {"no such bus", "103,'1 ',0,1,1\n", {}, {"Supply line 1 not used: no bus 103 in \"103,'1 ',0,1,1\""}},
    };
    for (const Case& c : cases) {
        // Units and buses are rebuilt for each case so that no curve carries over; units 0 and 1
        // share '1 ' at bus 101, so one line gives a curve to both.
        std::vector<Unit> units{{"'1 '", {}}, {"'1 '", {}}, {"'2 '", {}}, {"'1 '", {}}};
        const std::map<int, std::vector<Unit*>> buses{{101, {&units[0], &units[1], &units[2]}},
                                                      {102, {&units[3]}}};
        std::vector<std::string> reports;
        std::istringstream in(c.file);
        // The two words fill the reports ("Supply line ...", "no generator ..."); then come the
        // bus lookup, the identifier read from a unit, and the sink for reports.
        ReadCostLines(
            in, {"Supply", "generator"},
            [&buses](int bus) {
                const auto at = buses.find(bus);
                // A null pointer stands for a bus the network lacks, which gives the "no bus"
                // report.
                return at == buses.end() ? nullptr : &at->second;
            },
            [](const Unit& unit) { return unit.Id; }, [&reports](const std::string& text) { reports.push_back(text); });
        EXPECT_EQ(reports, c.reports) << c.what;
        std::vector<bool> given(units.size(), false);
        for (const Expected& e : c.curves) {
            given[e.unit] = true;
            const Curve& cost = units[e.unit].Cost;
            EXPECT_EQ(cost.Coefficients, e.coefficients) << c.what << ", unit " << e.unit;
            EXPECT_EQ(cost.Min, e.min) << c.what << ", unit " << e.unit;
            EXPECT_EQ(cost.Max, e.max) << c.what << ", unit " << e.unit;
        }
        // Every unit a case does not list must still have a default curve: no coefficients and a
        // zero maximum.
        for (std::size_t k = 0; k < units.size(); ++k) {
            if (given[k])
                continue;
            EXPECT_TRUE(units[k].Cost.Coefficients.empty()) << c.what << ", unit " << k;
            EXPECT_EQ(units[k].Cost.Max, 0.0) << c.what << ", unit " << k;
        }
    }
}

} // namespace
