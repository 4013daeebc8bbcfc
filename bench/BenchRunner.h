#ifndef OHMIX_BENCH_BENCHRUNNER_H
#define OHMIX_BENCH_BENCHRUNNER_H

#include <chrono>
#include <functional>
#include <string>

// What one network engine reports for one case.
struct BenchResult {
    double ReadSeconds = 0.0;       // building the network from the raw file
    double AdmittanceSeconds = 0.0; // forming G and B once more
    double SolveSeconds = 0.0;      // the whole Newton-Raphson solve
    int Iterations = 0;
    int Flag = 0;                   // the engine's own outcome code
    double MaxPMismatch = 0.0;      // per unit, after the solve
    double MaxQMismatch = 0.0;
};

// Reads and solves the raw case in file at the tolerance and iteration limit given.
using BenchCase
    = std::function<BenchResult(const std::string& file, double tolerance, int iterationLimit)>;

// Seconds since start on the steady clock.
double SecondsSince(std::chrono::steady_clock::time_point start);

// Runs body in a child process of its own, so that its peak memory, time and
// page faults are its alone; reports on standard error when the child fails.
// body gets the clock reading taken just before the child started.
void RunInChildProcess(const std::string& label,
                       const std::function<int(std::chrono::steady_clock::time_point start)>& body);

// Runs the benchmark of one engine: every argument is a bus count (a generated
// meshed grid, GridNetwork.h) or the path of a raw case file; without
// arguments the sizes 100, 1000, 3000 and 10000. Each case runs in a child
// process of its own, so its peak memory (getrusage), whole-process time and
// minor page faults (each page touched first) are that case's alone. Prints
// one table line per case; returns the exit code.
int RunBench(int argc, char** argv, const char* engine, const BenchCase& run);

#endif
