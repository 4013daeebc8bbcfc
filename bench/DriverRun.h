#ifndef OHMIX_BENCH_DRIVERRUN_H
#define OHMIX_BENCH_DRIVERRUN_H

#include <string>

// One whole ohmix-run process on a script: its exit status, wall and
// processor time and peak memory.
struct DriverRun {
    bool Exited = false;
    int Status = -1;          // exit status when Exited
    double WallSeconds = 0.0;
    double CpuSeconds = 0.0;  // user and system
    double PeakMB = 0.0;
};

// Runs `driver` on `script` in a child process; standard output is dropped
// and standard error written to `errorFile`.
DriverRun RunDriver(const std::string& driver, const std::string& script,
                    const std::string& errorFile = "/dev/null");

// Whether `argument` is the benchmarks' --driver=PATH option, which runs
// another build's driver; `driver` then becomes PATH.
bool ReadDriverOption(const char* argument, std::string& driver);

#endif
