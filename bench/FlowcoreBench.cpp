// Times flowcore on generated meshed grids and raw case files: reading the
// network (which forms G and B, the mismatches and the Jacobian), forming G
// and B once more, and the Newton-Raphson solve (reactive limits switched
// between its rounds) with its cost per iteration and the peak memory.
// flowcore reports only the iteration count of all rounds (the limit when it
// did not converge): flag 1 below the limit, 0 at it; the mismatches are not
// exported and print as nan.
//
//   flowcore_bench [buses | raw file ...]     default: 100 1000 3000 10000
//
// Targets (read_s: reading and building the network; peak_MB, process_s or
// farm-bench on a raw file argument for the whole process, reactive limits
// switched): 3,000 buses read in 30 ms; 13,659 buses (ohmix_grid_raw 13659
// 0.3 35 10 12) read in 50 ms, read and solved as a whole process in 150 ms
// and 60 MB; the cost growing about linearly with the buses.

#include "BenchRunner.h"

#include <flowcore/Net.h>

#include <cmath>

namespace {

BenchResult RunFlowcore(const std::string& file, double tolerance, int iterationLimit)
{
    BenchResult result;
    std::string name = file;
    auto start = std::chrono::steady_clock::now();
    Net net(name);
    result.ReadSeconds = SecondsSince(start);

    // ResetBranches refreshes one bus's branches and forms G and B anew.
    if (!net.Buses().empty()) {
        start = std::chrono::steady_clock::now();
        net.ResetBranches(net.Int2GlobBNum().at(0));
        result.AdmittanceSeconds = SecondsSince(start);
    }

    net.NRMaxPMis() = tolerance;
    net.NRMaxQMis() = tolerance;
    net.NRMaxIter() = iterationLimit;
    start = std::chrono::steady_clock::now();
    result.Iterations = net.NewtonRaphson();
    result.SolveSeconds = SecondsSince(start);
    result.MaxPMismatch = std::nan("");
    result.MaxQMismatch = std::nan("");
    result.Flag = result.Iterations < iterationLimit ? 1 : 0;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    return RunBench(argc, argv, "flowcore", RunFlowcore);
}
