// Times the main program's network model on generated meshed grids: building
// the network from a raw file (parse, topology, admittance matrices) and the
// Newton-Raphson solve. Each size runs in a child process of its own, so the
// peak memory (getrusage) is that size's alone.
//
//   ohmix_model_bench [buses ...]      default: 100 300 500
//
// The solve uses the dense QR of the model: its time grows with the cube of
// the bus count (about 50 s per iteration at 1000 buses), so large sizes are
// asked for explicitly.

#include "GridNetwork.h"
#include "Net.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const double Tolerance = 1e-8; // per unit, P and Q
const int IterationLimit = 20;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs one size in the current process and prints its result line.
int RunSize(int buses)
{
    GridSpec spec;
    spec.Buses = buses;
    const std::string file = "/tmp/ohmix-grid-" + std::to_string(buses) + "-"
                             + std::to_string(getpid()) + ".raw";
    {
        std::ofstream out(file);
        WriteGridRaw(out, spec);
    }

    auto start = std::chrono::steady_clock::now();
    Net net(file);
    const double buildSeconds = SecondsSince(start);
    std::remove(file.c_str());

    net.NRMaxPMis = Tolerance;
    net.NRMaxQMis = Tolerance;
    net.NRMaxIter = IterationLimit;
    start = std::chrono::steady_clock::now();
    const TNT::Matrix<double> result = net.NewtonRaphson();
    const double solveSeconds = SecondsSince(start);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%6d %8d %10.3f %10.3f %5d %4d %10.2e %10.2e %9.1f\n", buses,
                GridBranchCount(spec), buildSeconds, solveSeconds,
                static_cast<int>(result[0][3]), static_cast<int>(result[0][0]), result[0][1],
                result[0][2], usage.ru_maxrss / 1024.0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const int buses = std::atoi(argv[i]);
        if (buses < 2) {
            std::fprintf(stderr, "usage: %s [buses ...]   (each at least 2)\n", argv[0]);
            return 2;
        }
        sizes.push_back(buses);
    }
    if (sizes.empty())
        sizes = {100, 300, 500};

    std::printf("Newton-Raphson on meshed grids, tolerance %.0e pu, dense QR\n", Tolerance);
    std::printf("%6s %8s %10s %10s %5s %4s %10s %10s %9s\n", "buses", "branches", "build_s",
                "solve_s", "iter", "flag", "max_dP", "max_dQ", "peak_MB");
    std::fflush(stdout);
    for (int buses : sizes) {
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0)
            std::_Exit(RunSize(buses));
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "size %d failed\n", buses);
    }
    return 0;
}
