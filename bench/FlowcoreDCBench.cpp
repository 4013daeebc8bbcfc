// Times flowcore's DC studies on raw case files: the DC power flow (DCFlow,
// which runs the Newton-Raphson power flow after the DC flows, as it must)
// and the distribution factors (Df).
//
//   flowcore_dc_bench flow|factors raw-file ...
//
// Targets as for ohmix_model_dc_bench.

#include "BenchRunner.h"
#include "DCStudyRunner.h"

#include <flowcore/Net.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

DCStudyResult RunFlowcoreDC(const std::string& file, bool factors)
{
    DCStudyResult result;
    std::string name = file;
    auto start = std::chrono::steady_clock::now();
    Net net(name);
    result.ReadSeconds = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    if (factors) {
        net.Df();
        result.StudySeconds = SecondsSince(start);
        const TNT::Array2D<double>& df = net.DF();
        for (int k = 0; k < df.dim1(); ++k)
            for (int c = 0; c < df.dim2(); ++c)
                result.Check = std::max(result.Check, std::fabs(df[k][c]));
    } else {
        net.DCFlow();
        result.StudySeconds = SecondsSince(start);
        for (int k = 0; k < net.DCFLOW().dim1(); ++k)
            result.Check = std::max(result.Check, std::fabs(net.DCFLOW()[k][2]));
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    return RunDCStudyBench(argc, argv, "flowcore", RunFlowcoreDC);
}
