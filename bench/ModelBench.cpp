// Times the main program's network model on generated meshed grids and raw
// case files: building the network from the raw file (parse, topology,
// admittance matrices), forming G and B once more, and the Newton-Raphson
// solve with its cost per iteration and the peak memory.
//
//   ohmix_model_bench [buses | raw file ...]     default: 100 1000 3000 10000
//
// Targets as for flowcore_bench: read_s of 3,000 buses 30 ms, of 13,659 buses
// (ohmix_grid_raw 13659 0.3 35 10 12) 50 ms; reading and solving that case as
// a whole process 150 ms and 60 MB.

#include "BenchRunner.h"
#include "Net.h"

namespace {

BenchResult RunModel(const std::string& file, double tolerance, int iterationLimit)
{
    BenchResult result;
    auto start = std::chrono::steady_clock::now();
    Net net(file);
    result.ReadSeconds = SecondsSince(start);

    net.GBMade = false;
    start = std::chrono::steady_clock::now();
    net.MakeGB();
    result.AdmittanceSeconds = SecondsSince(start);

    net.NRMaxPMis = tolerance;
    net.NRMaxQMis = tolerance;
    net.NRMaxIter = iterationLimit;
    start = std::chrono::steady_clock::now();
    const TNT::Matrix<double> solution = net.NewtonRaphson();
    result.SolveSeconds = SecondsSince(start);
    result.Flag = static_cast<int>(solution[0][0]);
    result.MaxPMismatch = solution[0][1];
    result.MaxQMismatch = solution[0][2];
    result.Iterations = static_cast<int>(solution[0][3]);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    return RunBench(argc, argv, "ohmix_model", RunModel);
}
