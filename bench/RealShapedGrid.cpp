/*
 * Builds a benchmark case from the generated grid. The grid's raw text is cut at its generator and
 * branch section markers. Each generator bus gets one to four drawn units, written both as raw
 * generator records and as supply lines. Every so many branches lose their rating. The swing bus
 * is found first from the bus section, then units are drawn bus by bus in generator-section order,
 * so one seed fixes both the grid and the unit draws. The counters of RealShapedCase are filled by
 * Tally and WithUnratedBranches while the text is put together.
 */
#include "RealShapedGrid.h"

#include "Draws.h"
#include "GridNetwork.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

// Values follow UnitMix's field order: name, generator spacing, multi-unit share, fixed, zero
// cost, linear, zero max, unrated branches.
const UnitMix Mix2000 = {"real-2k", 4, 0.026, 0.215, 0.246, 0.0074, 0.0037, 0.005};
const UnitMix Mix10000 = {"real-10k", 5, 0.22, 0.407, 0.543, 0.0024, 0.0, 0.005};

namespace {

const double MeshFraction = 0.5; // about 1.5 branches per bus
const int SwingUnits = 3;

const char* const GeneratorSection = "0 / END OF BUS DATA, BEGIN GENERATOR DATA\n";
const char* const BranchSection = "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n";
const char* const BranchEnd = "0 / END OF BRANCH DATA";

struct Curve {
    double c0 = 0.0, c1 = 0.0, c2 = 0.0;
};

struct Unit {
    double PMin = 0.0, PMax = 0.0;
    Curve Cost;
};

// One unit of a bus with count units; fixed outputs are kept small enough
// for the bus's lines to carry them away.
Unit DrawUnit(Draws& draw, const UnitMix& mix, int count)
{
    Unit u;
    // The kinds are chosen in turn, so Fixed applies only to units that did not get PMAX 0, and
    // Linear only to units that did not get zero cost.
    if (draw.Chance(mix.ZeroMax)) {
        // PMIN = PMAX = 0
    } else if (draw.Chance(mix.Fixed)) {
        // Dividing by count keeps a bus's fixed total within 5..40 MW however many units it holds;
        // with three units each is 1.67..13.3 MW.
        u.PMin = u.PMax = draw.Uniform(5.0, 40.0) / count;
    } else {
        u.PMax = draw.Uniform(50.0, 300.0);
        u.PMin = draw.Chance(0.1) ? 0.2 * u.PMax : 0.0;
    }
    if (draw.Chance(mix.ZeroCost)) {
        // all coefficients 0
    } else if (draw.Chance(mix.Linear)) {
        u.Cost = {draw.Uniform(0.0, 200.0), draw.Uniform(5.0, 40.0), 0.0};
    } else {
        // c2 is 10 raised to a uniform exponent, so each decade from 1e-4 to 1e-1 is equally
        // likely.
        u.Cost = {draw.Uniform(0.0, 200.0), draw.Uniform(5.0, 40.0), std::pow(10.0, draw.Uniform(-4.0, -1.0))};
    }
    return u;
}

void Tally(const Unit& u, RealShapedCase& c)
{
    ++c.Units;
    // Fixed excludes PMAX 0 units and Linear needs c1 above 0, so zero-max and zero-cost units are
    // counted only under their own kind.
    c.ZeroMax += u.PMax == 0.0;
    c.Fixed += u.PMin == u.PMax && u.PMax > 0.0;
    c.ZeroCost += u.Cost.c0 == 0.0 && u.Cost.c1 == 0.0 && u.Cost.c2 == 0.0;
    c.Linear += u.Cost.c1 > 0.0 && u.Cost.c2 == 0.0;
}

std::string GeneratorLine(int bus, int id, const Unit& u)
{
    char line[256];
    // PG is set to PMIN, and the last two fields carry PMAX and PMIN; the id is quoted with a
    // trailing space.
    std::snprintf(line, sizeof line,
                  "%6d,'%d ',%10.3f,%10.3f,%10.3f,%10.3f,%7.5f,%6d,%10.3f,%10.5f,%10.5f,"
                  "%10.5f,%10.5f,%10.5f,%d,%7.1f,%10.3f,%10.3f\n",
                  bus, id, u.PMin, 0.0, 9999.0, -9999.0, 1.02, 0, 100.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1, 100.0, u.PMax,
                  u.PMin);
    return line;
}

std::string SupplyLine(int bus, int id, const Unit& u)
{
    char line[256];
    std::snprintf(line, sizeof line, "%6d,'%d ',%10.4f,%10.4f,%10.4f,%10.4f,%.6g\n", bus, id, u.PMin, u.PMax,
                  u.Cost.c0, u.Cost.c1, u.Cost.c2);
    return line;
}

// The generator buses of the grid's generator section, in order, and the swing bus.
std::vector<int> GeneratorBuses(const std::string& section)
{
    std::vector<int> buses;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);)
        buses.push_back(std::atoi(line.c_str()));
    return buses;
}

int SwingBus(const std::string& busSection)
{
    std::istringstream lines(busSection);
    for (std::string line; std::getline(lines, line);) {
        const size_t comma = line.find(',');
        // Type 3 in the second field marks the swing bus; 0 is returned when no bus has it.
        if (comma != std::string::npos && std::atoi(line.c_str() + comma + 1) == 3)
            return std::atoi(line.c_str());
    }
    return 0;
}

// The branch section with the rating of every so many branches set to 0.
std::string WithUnratedBranches(const std::string& section, const UnitMix& mix, RealShapedCase& c)
{
    // A share of 0.005 gives every = 200, so branches 100, 300, 500 and so on (counted from 1) are
    // unrated; a share of 0 leaves every branch rated.
    const int every = mix.UnratedBranches > 0.0 ? static_cast<int>(std::lround(1.0 / mix.UnratedBranches)) : 0;
    std::istringstream lines(section);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        ++c.Branches;
        if (every > 0 && c.Branches % every == every / 2) {
            // RATEA is the seventh field.
            size_t start = 0;
            // Steps past six commas to reach the seventh field, so each branch line is expected to
            // hold at least seven fields.
            for (int field = 0; field < 6; ++field)
                start = line.find(',', start) + 1;
            const size_t end = line.find(',', start);
            line.replace(start, end - start, "   0.00");
            ++c.Unrated;
        }
        out += line + '\n';
    }
    return out;
}

} // namespace

RealShapedCase MakeRealShapedCase(int buses, const UnitMix& mix, double ratingMVA, unsigned seed)
{
    GridSpec spec;
    spec.Buses = buses;
    spec.GeneratorSpacing = mix.GeneratorSpacing;
    spec.RatingMVA = ratingMVA;
    spec.MeshFraction = MeshFraction;
    spec.Seed = seed;
    const std::string grid = GridRawText(spec);
    const size_t gens = grid.find(GeneratorSection) + std::string(GeneratorSection).size();
    const size_t branches = grid.find(BranchSection) + std::string(BranchSection).size();
    const size_t branchEnd = grid.find(BranchEnd);

    RealShapedCase c;
    Draws draw(seed, 977u);
    const int swing = SwingBus(grid.substr(0, gens));
    std::string units;
    // The generator section runs from the end of the generator header to the start of the branch
    // header.
    for (int bus : GeneratorBuses(grid.substr(gens, branches - std::string(BranchSection).size() - gens))) {
        int count = 1;
        if (bus == swing)
            count = SwingUnits;
        else if (draw.Chance(mix.MultiUnitBuses))
            count = draw.Chance(0.7) ? 2 : draw.Chance(0.67) ? 3 : 4;
        c.MultiUnitBuses += count > 1;
        // Half the plants of several units hold identical units: ties.
        const bool identical = count > 1 && draw.Chance(0.5);
        const Unit first = DrawUnit(draw, mix, count);
        for (int id = 1; id <= count; ++id) {
            // With identical set, every unit repeats the first draw, so the bus holds tied units;
            // otherwise each further unit is drawn anew.
            const Unit u = id == 1 || identical ? first : DrawUnit(draw, mix, count);
            units += GeneratorLine(bus, id, u);
            c.Supply += SupplyLine(bus, id, u);
            Tally(u, c);
        }
    }
    // The grid's own generator records are left out. The branch header is written again because
    // the branch offset starts after it, and everything from the branch end marker on is kept
    // unchanged.
    c.Raw = grid.substr(0, gens) + units + BranchSection +
            WithUnratedBranches(grid.substr(branches, branchEnd - branches), mix, c) + grid.substr(branchEnd);
    return c;
}
