// Times flowcore's economic dispatch (Net::ED) and DC optimal power flow
// (Net::DCOPF), each case in a child process of its own:
//   real-2k, real-10k   grids shaped like published networks of 2,000 and
//                       10,000 buses (RealShapedGrid.h), quadratic costs;
//   real-2k-pwl, ...    the same with each quadratic sampled at 4 points
//                       from its record's PB to its PT (MW, as the case
//                       gives them): the units' ranges, per unit of PBase
//                       and back, lie a rounding off the curves' end points
//                       (a PB of 114.37 becomes 114.36999999999999);
//   concave             n units of 0 to 100 MW, each on a bus of the
//                       meshed grid of GridNetwork.h, the first with a
//                       slightly concave cost, the others convex quadratics;
//                       the loads scaled to 60 % of the units' capacity.
// Prints per case the units, the dispatch's or flow's cost and its seconds.
//
//   flowcore_dispatch_bench [kind:size/study ...]   study: ed or dcopf
//     size: buses for real-*, units for concave; default: DefaultCases
//
// Targets: the piecewise-linear rows within twice the time of their
// quadratic ones; concave:1000 well under a second for each study, and
// concave:10000 growing about as n log n from it.
#include "BenchRunner.h"
#include "Draws.h"
#include "GridNetwork.h"
#include "RealShapedGrid.h"

#include <flowcore/Net.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const char* const DefaultCases[] = {"real-2k:2000/ed",      "real-2k-pwl:2000/ed",     "real-10k:10000/ed",
                                    "real-10k-pwl:10000/ed", "real-2k:2000/dcopf",     "real-2k-pwl:2000/dcopf",
                                    "real-10k:10000/dcopf",  "real-10k-pwl:10000/dcopf", "concave:1000/ed",
                                    "concave:10000/ed",      "concave:1000/dcopf",     "concave:10000/dcopf"};

struct Case {
    std::string name, kind, study;
    int size = 0;
};

bool Parse(const std::string& arg, Case& c)
{
    c.name = arg;
    const size_t colon = arg.find(':'), slash = arg.find('/');
    if (colon == std::string::npos || slash == std::string::npos || slash < colon)
        return false;
    c.kind = arg.substr(0, colon);
    c.size = std::atoi(arg.c_str() + colon + 1);
    c.study = arg.substr(slash + 1);
    const bool kind = c.kind == "concave" || c.kind == "real-2k" || c.kind == "real-10k" ||
                      c.kind == "real-2k-pwl" || c.kind == "real-10k-pwl";
    return kind && c.size >= 2 && (c.study == "ed" || c.study == "dcopf");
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

// A published-shaped grid; with pwl its curves sampled from PB to PT.
Net RealShaped(const Case& c, bool pwl)
{
    const RealShapedCase shaped = MakeRealShapedCase(c.size, c.kind.rfind("real-2k", 0) == 0 ? Mix2000 : Mix10000);
    std::istringstream raw(shaped.Raw), supply(shaped.Supply);
    Net net(raw);
    net.ReadSupply(supply);
    if (pwl)
        for (Generator& gen : net.Gens())
            if (gen.PB() < gen.PT())
                gen.Cost = Sampled(gen.Cost, gen.PB(), gen.PT());
    return net;
}

// n units of 0 to 100 MW on the meshed grid, the first slightly concave.
Net BesideAConcaveUnit(int n)
{
    GridSpec spec;
    spec.GeneratorSpacing = 2;
    spec.Buses = 2 * n + 1;
    std::istringstream raw(GridRawText(spec));
    Net net(raw);
    std::ostringstream supply;
    Draws draw(0, 4242u);
    for (std::size_t k = 0; k < net.Gens().size(); ++k) {
        const Generator& gen = net.Gens()[k];
        const double c1 = draw.Uniform(10.0, 40.0), c2 = k == 0 ? -0.001 : draw.Uniform(0.002, 0.02);
        supply << gen.I() << ',' << gen.ID() << ",0,100,0," << c1 << ',' << c2 << '\n';
    }
    std::istringstream curves(supply.str());
    net.ReadSupply(curves);
    double load = 0.0;
    for (Generator& gen : net.Gens()) {
        gen.PMin = 0.0;
        gen.PMax = 100.0 / net.PBase();
    }
    for (const Load& l : net.Loads())
        load += l.SP.real();
    const double scale = 0.6 * static_cast<double>(net.Gens().size()) * 100.0 / net.PBase() / load;
    for (Load& l : net.Loads())
        l.SP *= scale;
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
    Net net = c.kind == "concave" ? BesideAConcaveUnit(c.size) : RealShaped(c, c.kind.find("-pwl") != std::string::npos);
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
            std::fprintf(stderr, "usage: %s [real-2k|real-10k|real-2k-pwl|real-10k-pwl|concave:size/ed|dcopf ...]\n",
                         argv[0]);
            return 2;
        }
        RunInChildProcess(c.name, [&](std::chrono::steady_clock::time_point) { return RunCase(c); });
    }
    return 0;
}
