// Times flowcore's DC optimal power flow (Net::DCOPF) on generated meshed
// grids (GridNetwork.h) with quadratic supply curves and rated lines, each
// size in a child process of its own so that its peak memory is its own.
// Prints per size: buses, lines, generators, the optimal cost, the seconds
// of the optimal power flow (its closing Newton-Raphson run included), the
// whole process's seconds and its peak resident memory (MB).
//
//   flowcore_opf_bench [buses ...]     default: 200 2000 10000
#include "GridNetwork.h"

#include <flowcore/Net.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const double LineRatingMVA = 60.0;
const double GeneratorMaxMW = 200.0;
// Every seventh bus a generator bus: staggered from row to row, so that no
// band of load buses is fed from one side only.
const int GeneratorSpacing = 7;

// Deterministic curves 10..40 $/MWh at the first MW, rising 0.002..0.02 per MW.
std::string SupplyText(const Net& net)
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

int RunSize(int buses)
{
    const auto processStart = std::chrono::steady_clock::now();
    GridSpec spec;
    spec.Buses = buses;
    spec.RatingMVA = LineRatingMVA;
    spec.GeneratorSpacing = GeneratorSpacing;
    std::istringstream raw(GridRawText(spec));
    Net net(raw);
    for (Generator& gen : net.Gens()) {
        gen.PMin = 0.0;
        gen.PMax = GeneratorMaxMW / net.PBase();
    }
    std::istringstream supply(SupplyText(net));
    net.ReadSupply(supply);

    const auto start = std::chrono::steady_clock::now();
    const double cost = net.DCOPF();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%7d %7d %5zu %14.4f %10.3f %10.3f %9.1f\n", buses, GridBranchCount(spec), net.Gens().size(), cost,
                seconds, total, usage.ru_maxrss / 1024.0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("  buses   lines  gens   optimal cost  DCOPF (s)  total (s)  peak (MB)\n");
    std::fflush(stdout);
    const int defaults[] = {200, 2000, 10000};
    const int count = argc > 1 ? argc - 1 : 3;
    for (int i = 0; i < count; ++i) {
        const int buses = argc > 1 ? std::atoi(argv[i + 1]) : defaults[i];
        if (buses < 2) {
            std::fprintf(stderr, "usage: %s [buses (at least 2) ...]\n", argv[0]);
            return 2;
        }
        const pid_t child = fork();
        if (child == 0)
            std::_Exit(RunSize(buses));
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::printf("%7d failed\n", buses);
    }
    return 0;
}
