// Times flowcore's DC optimal power flow (Net::DCOPF) on generated grids,
// each case in a child process of its own so that its peak memory is its own:
//   quadratic  the meshed grid of GridNetwork.h, every seventh bus a unit
//              with a quadratic supply curve, every line rated;
//   real-2k, real-10k  grids shaped like published networks in the
//              proportions of a 2,000-bus and a 10,000-bus case
//              (RealShapedGrid.h): fixed, free, linear and zero-width units,
//              several units per bus, curvatures over three decades, a few
//              unrated branches.
// Prints per case the network's make-up, the optimal cost, the seconds of
// the optimal power flow (its closing Newton-Raphson run included), the whole
// process's seconds, its peak resident memory (MB), the method whose answer
// was taken (ipm: the interior point, ipopt: the fallback) and whether it is certified.
//
//   flowcore_opf_bench [kind:buses ...]
//     default: quadratic:2000 real-2k:200 real-2k:2000 real-10k:2000 real-10k:5000 real-10k:10000
//
// Targets: real-shaped 2,000 buses <= 0.3 s and <= 100 MB, 10,000 buses <= 2 s
// and <= 500 MB, the cost growing about linearly with the size.
#include "GridNetwork.h"
#include "RealShapedGrid.h"

#include <flowcore/Net.h>

#include "MinConGenLin.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

const double LineRatingMVA = 60.0;
const double GeneratorMaxMW = 200.0;
// Every seventh bus a generator bus: staggered from row to row, so that no
// band of load buses is fed from one side only.
const int GeneratorSpacing = 7;

// Deterministic curves 10..40 $/MWh at the first MW, rising 0.002..0.02 per MW.
std::string QuadraticSupply(const Net& net)
{
    std::ostringstream supply;
    unsigned state = 12345u;
    auto uniform = [&state](double lo, double hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * (state >> 8) / 16777216.0;
    };
    for (const Generator& gen : net.Gens()) {
        const double c1 = uniform(10.0, 40.0), c2 = uniform(0.002, 0.02);
        supply << gen.I() << ',' << gen.ID() << ",0," << GeneratorMaxMW << ",0," << c1 << ',' << c2 << '\n';
    }
    return supply.str();
}

// The all-quadratic grid: one unit on every generator bus, 0 .. 200 MW.
RealShapedCase QuadraticCase(int buses)
{
    GridSpec spec;
    spec.Buses = buses;
    spec.RatingMVA = LineRatingMVA;
    spec.GeneratorSpacing = GeneratorSpacing;
    RealShapedCase c;
    c.Raw = GridRawText(spec);
    c.Branches = GridBranchCount(spec);
    return c;
}

const UnitMix* MixNamed(const std::string& kind)
{
    for (const UnitMix* mix : {&Mix2000, &Mix10000})
        if (kind == mix->Name)
            return mix;
    return nullptr;
}

int RunCase(const std::string& kind, int buses)
{
    const auto processStart = std::chrono::steady_clock::now();
    const UnitMix* mix = MixNamed(kind);
    RealShapedCase c = mix ? MakeRealShapedCase(buses, *mix) : QuadraticCase(buses);
    std::istringstream raw(c.Raw);
    Net net(raw);
    if (!mix) {
        for (Generator& gen : net.Gens()) {
            gen.PMin = 0.0;
            gen.PMax = GeneratorMaxMW / net.PBase();
        }
        c.Supply = QuadraticSupply(net);
        c.Units = static_cast<int>(net.Gens().size());
    }
    std::istringstream supply(c.Supply);
    net.ReadSupply(supply);

    const auto start = std::chrono::steady_clock::now();
    const double cost = net.DCOPF();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const MinConReport& report = MinConLastReport();
    const char* method = report.method == MinConMethod::InteriorPoint ? "ipm" : report.fallback ? "ipopt" : "other";
    std::printf("%-9s %6d %6d %4d %5d %5d %5d %3d %4d %15.4f %9.3f %9.3f %9.1f %6s %s\n", kind.c_str(), buses,
                c.Branches, c.Unrated, c.Units, c.Fixed, c.ZeroCost, c.Linear, c.MultiUnitBuses, cost, seconds, total,
                usage.ru_maxrss / 1024.0, method, report.certified ? "yes" : "no");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* defaults[] = {"quadratic:2000", "real-2k:200",    "real-2k:2000",
                              "real-10k:2000",  "real-10k:5000", "real-10k:10000"};
    const int count = argc > 1 ? argc - 1 : static_cast<int>(sizeof defaults / sizeof *defaults);
    std::printf("case       buses  lines  unr units fixed  free lin mult    optimal cost  DCOPF(s)  total(s)  peak(MB) solver certified\n");
    std::fflush(stdout);
    for (int i = 0; i < count; ++i) {
        const std::string arg = argc > 1 ? argv[i + 1] : defaults[i];
        const size_t colon = arg.find(':');
        const std::string kind = arg.substr(0, colon);
        const int buses = colon == std::string::npos ? 0 : std::atoi(arg.c_str() + colon + 1);
        if (buses < 2 || (kind != "quadratic" && !MixNamed(kind))) {
            std::fprintf(stderr, "usage: %s [quadratic|real-2k|real-10k:buses (at least 2) ...]\n", argv[0]);
            return 2;
        }
        const pid_t child = fork();
        if (child == 0)
            std::_Exit(RunCase(kind, buses));
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::printf("%-9s %6d failed\n", kind.c_str(), buses);
    }
    return 0;
}
