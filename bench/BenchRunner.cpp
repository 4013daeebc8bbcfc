/*
 * Runs one engine's power-flow benchmark. RunBench turns each argument into a case: a bus count
 * for a generated grid, or a raw file path. It prints the table header and hands each case to
 * RunInChildProcess, which forks and waits. In the child, RunCase writes a generated grid to a
 * temporary raw file when needed, calls the engine's BenchCase, removes the file and prints one
 * row with that child's getrusage figures; the parent only reports children that fail.
 */
#include "BenchRunner.h"

#include "GridNetwork.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const double Tolerance = 1e-8; // per unit, P and Q
const int IterationLimit = 20;

// One case of the command line: a generated grid (Buses > 0) or a file.
struct BenchCaseSpec {
    int Buses = 0;
    std::string File;
};

// Runs one case in the current (child) process and prints its line. The
// grid's raw text is written before the clock starts, so reading times the
// engine alone.
int RunCase(const BenchCaseSpec& spec, const BenchCase& run,
            std::chrono::steady_clock::time_point processStart)
{
    std::string file = spec.File;
    // The label is the name after the last slash; with no slash, find_last_of gives npos, and npos
    // + 1 wraps to 0, so the whole path is kept.
    std::string label = spec.File.substr(spec.File.find_last_of('/') + 1);
    if (spec.Buses > 0) {
        GridSpec grid;
        grid.Buses = spec.Buses;
        file = "/tmp/ohmix-grid-" + std::to_string(spec.Buses) + "-" + std::to_string(getpid())
               + ".raw";
        // The stream closes when this block ends, so the file is complete before the engine reads
        // it.
        std::ofstream out(file);
        WriteGridRaw(out, grid);
        label = std::to_string(spec.Buses);
    }
    const BenchResult result = run(file, Tolerance, IterationLimit);
    if (spec.Buses > 0)
        std::remove(file.c_str());

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A run with no iterations prints 0 instead of dividing by zero.
    const double perIteration
        = result.Iterations > 0 ? result.SolveSeconds / result.Iterations : 0.0;
    std::printf("%-10s %9.4f %9.4f %9.4f %10.5f %4d %4d %9.1e %9.1e %8.1f %9.3f %7ld\n",
                label.c_str(), result.ReadSeconds, result.AdmittanceSeconds, result.SolveSeconds,
                perIteration, result.Iterations, result.Flag, result.MaxPMismatch,
                result.MaxQMismatch, usage.ru_maxrss / 1024.0, SecondsSince(processStart),
                usage.ru_minflt);
    // The child ends through _Exit, which skips stdio's flush, so without this the row would be
    // lost.
    std::fflush(stdout);
    return 0;
}

} // namespace

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunInChildProcess(const std::string& label,
                       const std::function<int(std::chrono::steady_clock::time_point start)>& body)
{
    // Taken in the parent before the fork, so process_s also counts forking and grid generation.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return;
    }
    if (child == 0)
        std::_Exit(body(start));
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "case %s failed\n", label.c_str());
}

int RunBench(int argc, char** argv, const char* engine, const BenchCase& run)
{
    std::vector<BenchCaseSpec> cases;
    for (int i = 1; i < argc; ++i) {
        BenchCaseSpec spec;
        char* end = nullptr;
        const long buses = std::strtol(argv[i], &end, 10);
        // An argument that strtol reads to its end is a bus count, so '12a' is taken as a file
        // path, while an empty argument reads as 0 and is refused below.
        if (*end == '\0') {
            if (buses < 2) {
                std::fprintf(stderr, "usage: %s [buses (at least 2) | raw file ...]\n", argv[0]);
                return 2;
            }
            spec.Buses = static_cast<int>(buses);
        } else {
            spec.File = argv[i];
        }
        cases.push_back(spec);
    }
    if (cases.empty())
        for (int buses : {100, 1000, 3000, 10000})
            cases.push_back({buses, ""});

    std::printf("%s: Newton-Raphson on meshed grids, tolerance %.0e pu\n", engine, Tolerance);
    std::printf("%-10s %9s %9s %9s %10s %4s %4s %9s %9s %8s %9s %7s\n", "case", "read_s", "admit_s",
                "solve_s", "per_iter_s", "iter", "flag", "max_dP", "max_dQ", "peak_MB",
                "process_s", "faults");
    // Flushing before the forks keeps the header out of each child's copy of the stdout buffer,
    // where the child's own flush would print it again.
    std::fflush(stdout);
    for (const BenchCaseSpec& spec : cases)
        RunInChildProcess(spec.Buses > 0 ? std::to_string(spec.Buses) : spec.File,
                          [&](std::chrono::steady_clock::time_point start) { return RunCase(spec, run, start); });
    return 0;
}
