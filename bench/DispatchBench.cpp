// Times flowcore's economic dispatch (Net::ED) and DC optimal power flow
// (Net::DCOPF), each case in a child process of its own, on the meshed grid
// of GridNetwork.h with its backbone, the loads scaled to 60 % of the way
// from the units' summed PMIN to their summed PMAX:
//   quadratic:buses  every fourth bus a unit with a quadratic cost, PMIN and
//                    PMAX given to 0.01 MW as published cases give them
//                    (PMIN 10 to 120 MW, PMAX 50 to 300 MW above it);
//   pwl:buses        the same with each quadratic sampled at 4 points from
//                    PMIN to PMAX (MW as given): the units' ranges, per unit
//                    of PBase and back, lie a rounding off the curves' end
//                    points (a PMIN of 114.37 becomes 114.36999999999999);
//   concave:units[xk] units of 0 to 100 MW, each on a bus of its own, k of
//                    them (1 unless given; evenly among them, the first
//                    among them) with a slightly concave cost, the others
//                    convex quadratics.
// Prints per case the units, the dispatch's or flow's cost and its seconds.
//
//   flowcore_dispatch_bench [kind:size/study ...]   study: ed or dcopf
//     default: DefaultCases
//
// Targets: each pwl row within twice the time of its quadratic row;
// concave:1000 well under a second for each study, and concave:10000 growing
// about as n log n from it; 1,000 units of which 9, 100 or all are concave,
// and 10,000 of which 100 are, within 2 s for each study.
#include "BenchRunner.h"
#include "Draws.h"
#include "GridNetwork.h"

#include <flowcore/Net.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const DefaultCases[] = {"quadratic:2000/ed",    "pwl:2000/ed",      "quadratic:10000/ed",
                                    "pwl:10000/ed",         "quadratic:2000/dcopf", "pwl:2000/dcopf",
                                    "quadratic:10000/dcopf", "pwl:10000/dcopf",  "concave:1000/ed",
                                    "concave:10000/ed",     "concave:1000/dcopf", "concave:10000/dcopf",
                                    "concave:1000x9/ed",    "concave:1000x100/ed", "concave:1000x1000/ed",
                                    "concave:10000x100/ed", "concave:1000x9/dcopf", "concave:1000x100/dcopf",
                                    "concave:1000x1000/dcopf", "concave:10000x100/dcopf"};

struct Case {
    std::string name, kind, study;
    int size = 0;
    int concave = 1; // units of concave cost, of the concave kind
};

bool Parse(const std::string& arg, Case& c)
{
    c.name = arg;
    const size_t colon = arg.find(':'), slash = arg.find('/');
    if (colon == std::string::npos || slash == std::string::npos || slash < colon)
        return false;
    c.kind = arg.substr(0, colon);
    c.size = std::atoi(arg.c_str() + colon + 1);
    const size_t times = arg.find('x', colon);
    if (times != std::string::npos && times < slash)
        c.concave = std::atoi(arg.c_str() + times + 1);
    c.study = arg.substr(slash + 1);
    const bool kind = c.kind == "concave" || c.kind == "quadratic" || c.kind == "pwl";
    const bool concave = c.concave >= 1 && c.concave <= c.size && (c.kind == "concave" || c.concave == 1);
    return kind && concave && c.size >= 2 && (c.study == "ed" || c.study == "dcopf");
}

// The piecewise-linear curve through 4 points of curve from lo to hi (MW).
CostCurve Sampled(const CostCurve& curve, double lo, double hi)
{
    CostCurve sampled;
    sampled.Clear();
    sampled.Min = lo;
    sampled.Max = hi;
    for (int k = 0; k < 4; ++k) {
        const double x = k == 3 ? hi : lo + (hi - lo) * k / 3;
        sampled.Points.push_back(x);
        sampled.Values.push_back(curve.Cost(x));
    }
    return sampled;
}

// The grids' backbone (GridNetwork.h): regions of so many buses square.
const int BackboneRegion = 10;

// A value drawn from lo to hi, to 0.01.
double Hundredths(Draws& draw, double lo, double hi)
{
    return std::round(draw.Uniform(lo, hi) * 100.0) / 100.0;
}

// The loads scaled to 60 % of the way from the units' summed PMin to PMax.
void ScaleLoads(Net& net)
{
    double load = 0.0, lowest = 0.0, highest = 0.0;
    for (const Generator& gen : net.Gens()) {
        lowest += gen.PMin;
        highest += gen.PMax;
    }
    for (const Load& l : net.Loads())
        load += l.SP.real();
    const double scale = (lowest + 0.6 * (highest - lowest)) / load;
    for (Load& l : net.Loads())
        l.SP *= scale;
}

// Units on every fourth bus with PMIN and PMAX to 0.01 MW; with pwl their
// quadratics sampled from PMIN to PMAX.
Net Published(int buses, bool pwl)
{
    GridSpec spec;
    spec.GeneratorSpacing = 4;
    spec.Buses = buses;
    spec.RegionSize = BackboneRegion;
    std::istringstream raw(GridRawText(spec));
    Net net(raw);
    std::ostringstream supply;
    Draws draw(0, 2718u);
    std::vector<std::pair<double, double>> limits;
    for (const Generator& gen : net.Gens()) {
        const double pMin = Hundredths(draw, 10.0, 120.0), pMax = pMin + Hundredths(draw, 50.0, 300.0);
        limits.push_back({pMin, pMax});
        supply << gen.I() << ',' << gen.ID() << ',' << pMin << ',' << pMax << ",0," << draw.Uniform(10.0, 40.0)
               << ',' << draw.Uniform(0.002, 0.02) << '\n';
    }
    std::istringstream curves(supply.str());
    net.ReadSupply(curves);
    for (std::size_t k = 0; k < net.Gens().size(); ++k) {
        Generator& gen = net.Gens()[k];
        // As a reader of the record's MW sets them, per unit.
        gen.PMin = limits[k].first / net.PBase();
        gen.PMax = limits[k].second / net.PBase();
        if (pwl)
            gen.Cost = Sampled(gen.Cost, limits[k].first, limits[k].second);
    }
    ScaleLoads(net);
    return net;
}

// n units of 0 to 100 MW on the meshed grid, every (n / concave)-th of
// the first concave * (n / concave), from the first, slightly concave.
Net BesideConcaveUnits(int n, int concave)
{
    GridSpec spec;
    spec.GeneratorSpacing = 2;
    spec.Buses = 2 * n + 1;
    spec.RegionSize = BackboneRegion;
    std::istringstream raw(GridRawText(spec));
    Net net(raw);
    std::ostringstream supply;
    Draws draw(0, 4242u);
    for (std::size_t k = 0; k < net.Gens().size(); ++k) {
        const Generator& gen = net.Gens()[k];
        const std::size_t every = static_cast<std::size_t>(n / concave);
        const bool bent = k % every == 0 && k / every < static_cast<std::size_t>(concave);
        const double c1 = draw.Uniform(10.0, 40.0), c2 = bent ? -0.001 : draw.Uniform(0.002, 0.02);
        supply << gen.I() << ',' << gen.ID() << ",0,100,0," << c1 << ',' << c2 << '\n';
    }
    std::istringstream curves(supply.str());
    net.ReadSupply(curves);
    for (Generator& gen : net.Gens()) {
        gen.PMin = 0.0;
        gen.PMax = 100.0 / net.PBase();
    }
    ScaleLoads(net);
    return net;
}

double Cost(const Net& net)
{
    double cost = 0.0;
    for (const Generator& gen : net.Gens())
        if (gen.InService())
            cost += gen.Cost.Cost(gen.Output.real() * net.PBase());
    return cost;
}

int RunCase(const Case& c)
{
    Net net = c.kind == "concave" ? BesideConcaveUnits(c.size, c.concave) : Published(c.size, c.kind == "pwl");
    const auto start = std::chrono::steady_clock::now();
    double cost = 0.0;
    if (c.study == "ed") {
        net.ED();
        cost = Cost(net);
    } else {
        cost = net.DCOPF();
    }
    std::printf("%-26s %6zu %16.4f %9.3f\n", c.name.c_str(), net.Gens().size(), cost, SecondsSince(start));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? argc - 1 : static_cast<int>(sizeof DefaultCases / sizeof *DefaultCases);
    std::printf("case                        units             cost   study(s)\n");
    std::fflush(stdout);
    for (int i = 0; i < count; ++i) {
        Case c;
        if (!Parse(argc > 1 ? argv[i + 1] : DefaultCases[i], c)) {
            std::fprintf(stderr, "usage: %s [quadratic|pwl:buses|concave:units[xk]/ed|dcopf ...]\n", argv[0]);
            return 2;
        }
        RunInChildProcess(c.name, [&](std::chrono::steady_clock::time_point) { return RunCase(c); });
    }
    return 0;
}
