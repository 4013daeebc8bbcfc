// Times the main program's network model's DC studies on raw case files:
// the DC power flow (DCFlow) and the distribution factors (Df).
//
//   ohmix_model_dc_bench flow|factors raw-file ...
//
// Targets on 13,659 buses (ohmix_grid_raw 13659 0.3 60 10 12 40 180 2): the DC
// flow as a whole process (read + flows) 0.2 s and 60 MB; the factors 12 s,
// peak memory at most the m x (n-1) matrix plus 10 %.

#include "BenchRunner.h"
#include "DCStudyRunner.h"
#include "Net.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

DCStudyResult RunModelDC(const std::string& file, bool factors)
{
    DCStudyResult result;
    auto start = std::chrono::steady_clock::now();
    Net net(file);
    result.ReadSeconds = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    if (factors) {
        net.Df();
        result.StudySeconds = SecondsSince(start);
        for (int k = 0; k < net.DF.num_rows(); ++k)
            for (int c = 0; c < net.DF.num_cols(); ++c)
                result.Check = std::max(result.Check, std::fabs(net.DF[k][c]));
    } else {
        net.DCFlow();
        result.StudySeconds = SecondsSince(start);
        for (int k = 0; k < net.DCFLOW.num_rows(); ++k)
            result.Check = std::max(result.Check, std::fabs(net.DCFLOW[k][0]));
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    return RunDCStudyBench(argc, argv, "ohmix_model", RunModelDC);
}
