/*
 * Writes a pseudo-random transmission case as PTI raw text, every number drawn from one Sequence
 * seeded by the spec. Bus type depends on position: a swing bus near the grid's centre, a
 * generator on every eighth bus, and a random load on every other bus. Topology picks the branches
 * as a Kruskal spanning tree over randomly weighted grid lines, plus a random share of the rest.
 * WriteNetworkRaw then emits the bus, generator, branch and adjustment sections in that order.
 * Each value is the next draw in the sequence, so reordering any draw changes every value after
 * it.
 */
#include "TransmissionNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace {

// 32-bit linear congruential sequence, independent of the standard library.
class Sequence {
public:
    // Unsigned arithmetic wraps modulo 2^32, and the seed is scrambled once before the first step.
    explicit Sequence(unsigned seed) : state_(seed * 2654435761u + 97u) {}
    double Uniform(double lo, double hi)
    {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a fraction in [0, 1), so the result lies in [lo, hi); for
        // example, 8388608 gives the midpoint.
        return lo + (hi - lo) * (state_ >> 8) / 16777216.0;
    }
    // True with probability p.
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

private:
    unsigned state_;
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One record line; the fields are bounded numbers, far below the buffer's length.
std::string Format(const char* format, ...)
{
    // vsnprintf truncates output beyond 511 characters and always terminates the string.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

struct Line {
    int From, To;
    double Weight;
};

// Union-find over the buses, for the spanning tree.
int Root(std::vector<int>& parent, int bus)
{
    // Path halving: each step re-points bus to its grandparent, which shortens later walks.
    while (parent[bus] != bus)
        bus = parent[bus] = parent[parent[bus]];
    return bus;
}

// The grid's lines (right and lower neighbour), a random spanning tree of
// them first and then a share of the rest, as (from, to) with from < to.
std::vector<Line> Topology(int buses, Sequence& random)
{
    // Example: 10 buses give cols 4, so rows are 1-4, 5-8 and 9-10.
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(buses))));
    std::vector<Line> grid;
    for (int bus = 1; bus <= buses; ++bus) {
        // Numbering starts at 1, so bus % cols == 0 marks a row's last bus, which has no right
        // neighbour.
        if (bus % cols != 0 && bus + 1 <= buses)
            grid.push_back({bus, bus + 1, random.Uniform(0.0, 1.0)});
        if (bus + cols <= buses)
            grid.push_back({bus, bus + cols, random.Uniform(0.0, 1.0)});
    }
    // Sorting by random weight before the union-find pass makes the spanning tree random.
    std::sort(grid.begin(), grid.end(), [](const Line& a, const Line& b) { return a.Weight < b.Weight; });
    // Index 0 is unused because bus numbers start at 1.
    std::vector<int> parent(buses + 1);
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<Line> tree, rest;
    for (const Line& line : grid) {
        const int a = Root(parent, line.From), b = Root(parent, line.To);
        if (a != b) {
            parent[a] = b;
            tree.push_back(line);
        } else {
            rest.push_back(line);
        }
    }
    // About 0.45 further lines a bus on top of the tree's one.
    const double share = rest.empty() ? 0.0 : 0.45 * buses / static_cast<double>(rest.size());
    // When rest is short, share can reach 1 or more, and then every remaining line is kept.
    for (const Line& line : rest)
        if (random.Chance(share))
            tree.push_back(line);
    return tree;
}

} // namespace

void WriteNetworkRaw(std::ostream& os, const NetworkSpec& spec)
{
    Sequence random(spec.Seed);
    const int n = spec.Buses;
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + cols - 1) / cols;
    // This is the middle column of the middle row; with 10 buses: 1*4 + 2 + 1 = 7. Taking min with
    // n keeps it a real bus when the last row is short.
    const int swing = std::min(n, (rows / 2) * cols + cols / 2 + 1);
    // The swing test comes first, so a swing bus whose number is a multiple of 8 is still the
    // swing.
    const auto type = [&](int bus) { return bus == swing ? 3 : bus % 8 == 0 ? 2 : 1; };

    std::vector<double> pl(n + 1, 0.0), ql(n + 1, 0.0);
    double totalLoad = 0.0;
    int generators = 0;
    for (int bus = 1; bus <= n; ++bus) {
        if (type(bus) == 1) {
            pl[bus] = random.Uniform(2.0, 12.0);
            ql[bus] = random.Uniform(0.5, 4.0);
            totalLoad += pl[bus];
        }
        generators += type(bus) == 2;
    }
    // Type-2 generators share the load equally, so total generation is 1% above total load.
    const double output = generators > 0 ? 1.01 * totalLoad / generators : 0.0;

    os << "0  100.000  / transmission-like benchmark case\n";
    os << "NETWORK " << n << " BUSES, SEED " << spec.Seed << "\n";
    os << " \n";
    for (int bus = 1; bus <= n; ++bus) {
        const double vm = type(bus) == 1 ? 1.0 : random.Uniform(1.015, 1.03);
        os << Format("%7d,%2d,%10.3f,%10.3f,%10.3f,%10.3f,%4d,%7.5f,%9.4f,'B%-11d',%8.4f,%4d\n", bus,
                     type(bus), pl[bus], ql[bus], 0.0, 0.0, 1, vm, 0.0, bus, 230.0, 1);
    }
    os << "0 / END OF BUS DATA, BEGIN GENERATOR DATA\n";
    const auto generator = [&](int bus, const char* id, double pg, double qt, double qb, int status) {
        os << Format("%6d,'%s',%10.3f,%10.3f,%10.3f,%10.3f,%7.5f,%6d,%10.3f,%10.5f,%10.5f,"
                     "%10.5f,%10.5f,%10.5f,%d,%7.1f,%10.3f,%10.3f\n",
                     bus, id, pg, 0.0, qt, qb, 1.0, 0, 100.0, 0.0, 1.0, 0.0, 0.0, 1.0, status, 100.0,
                     2.0 * pg + 100.0, 0.0);
    };
    for (int bus = 1; bus <= n; ++bus) {
        if (type(bus) == 1)
            continue;
        if (type(bus) == 3) {
            // The swing generator has zero scheduled output and very wide reactive limits.
            generator(bus, "1 ", 0.0, 9999.0, -9999.0, 1);
            continue;
        }
        generator(bus, "1 ", output, random.Uniform(20.0, 100.0), random.Uniform(-60.0, -10.0), 1);
        // Only type-2 buses reach here, so this is every 200th bus, or one generator bus in 25;
        // the added unit is out of service.
        if (bus % 200 == 0)
            generator(bus, "2 ", 5.0 * output, 999.0, -999.0, 0);
    }
    os << "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n";
    std::vector<std::string> adjustments;
    int branch = 0;
    for (const Line& line : Topology(n, random)) {
        ++branch;
        // Every tenth branch names its to-bus with a negative number.
        const int to = branch % 10 == 0 ? -line.To : line.To;
        double r = random.Uniform(0.002, 0.01), x = random.Uniform(0.01, 0.05);
        double b = random.Uniform(0.0, 0.01), ratio = 0.0, angle = 0.0;
        // The multiple-of-200 test comes first, so branch 600 becomes a phase shifter, not a
        // tapped transformer.
        if (branch % 200 == 0) {
            r = 0.0;
            x = random.Uniform(0.05, 0.1);
            b = 0.0;
            ratio = 1.0;
            angle = random.Uniform(-3.0, 3.0);
            // The adjustment record uses the positive to-bus number and is held until the branch
            // section ends.
            adjustments.push_back(Format("%6d,%6d,'%s',%6d,%7.2f,%7.2f,%7.2f,%7.2f,%10.5f,%4d\n",
                                         line.From, line.To, " 1", line.From, 30.0, -30.0, 100.0, -100.0,
                                         1.0, 0));
        } else if (branch % 6 == 0) {
            r = 0.0;
            x = random.Uniform(0.02, 0.06);
            b = 0.0;
            ratio = random.Uniform(0.98, 1.02);
        }
        os << Format("%7d,%7d,'%s',%9.5f,%9.5f,%9.5f,%7.2f,%7.2f,%7.2f,%7.5f,%7.3f,"
                     "%8.5f,%8.5f,%8.5f,%8.5f,%2d\n",
                     line.From, to, " 1", r, x, b, 0.0, 0.0, 0.0, ratio, angle, 0.0, 0.0, 0.0, 0.0, 1);
    }
    os << "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA\n";
    for (const std::string& adjustment : adjustments)
        os << adjustment;
    // The area, DC and shunt sections are written empty, each only as its terminator line.
    os << "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA\n";
    os << "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA\n";
    os << "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA\n";
    os << "0 / END OF SWITCHED SHUNT DATA\n";
}
