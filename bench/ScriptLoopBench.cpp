// Times script loops through the headless driver: one whole ohmix-run
// process per loop and iteration count, with its wall and processor time
// and its peak memory.
//
//   plain:  s = 0; for (i = 1; i <= N; i = i + 1) { s = s + i; }
//   call:   the same loop with s = add(s, i), a script function
//
//   ohmix_script_loop_bench [--driver=PATH] [N ...]
//       default N: 1000 100000 1000000 10000000; PATH: the driver built
//       with the tree (another build's driver compares the two).

#include "DriverRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct LoopKind {
    const char* Label;
    const char* Prelude;  // lines before the loop
    const char* Body;     // the loop's body
};

const LoopKind Kinds[] = {
    {"plain", "s = 0;\n", "s = s + i;"},
    {"call", "function [y] = add(a, b) { y = a + b; }\ns = 0;\n", "s = add(s, i);"},
};

std::string WriteScript(const LoopKind& kind, long iterations)
{
    const std::string file = "/tmp/ohmix-loop-" + std::string(kind.Label) + "-"
                             + std::to_string(iterations) + "-" + std::to_string(getpid()) + ".ohmi";
    std::ofstream out(file);
    out << kind.Prelude << "for (i = 1; i <= " << iterations << "; i = i + 1) { " << kind.Body
        << " }\n";
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    std::string driver = OHMIX_RUN_DRIVER;
    std::vector<long> counts;
    for (int i = 1; i < argc; ++i) {
        if (ReadDriverOption(argv[i], driver))
            continue;
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || n < 1) {
            std::fprintf(stderr, "usage: %s [--driver=PATH] [iterations (at least 1) ...]\n", argv[0]);
            return 2;
        }
        counts.push_back(n);
    }
    if (counts.empty())
        counts = {1000, 100000, 1000000, 10000000};

    std::printf("script loops through %s\n", driver.c_str());
    std::printf("%-6s %10s %9s %9s %8s\n", "loop", "iterations", "wall_s", "cpu_s", "peak_MB");
    std::fflush(stdout);
    int failures = 0;
    for (const LoopKind& kind : Kinds)
        for (long n : counts) {
            const std::string script = WriteScript(kind, n);
            const DriverRun run = RunDriver(driver, script);
            const bool ok = run.Exited && run.Status == 0;
            std::remove(script.c_str());
            std::printf("%-6s %10ld %9.3f %9.3f %8.1f%s\n", kind.Label, n, run.WallSeconds,
                        run.CpuSeconds, run.PeakMB, ok ? "" : "  failed");
            std::fflush(stdout);
            failures += ok ? 0 : 1;
        }
    return failures == 0 ? 0 : 1;
}
