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

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct Run {
    bool Ok = false;
    double WallSeconds = 0.0;
    double CpuSeconds = 0.0;  // user and system
    double PeakMB = 0.0;
};

// Runs the driver on the script, its output dropped.
Run RunDriver(const std::string& driver, const std::string& script)
{
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return run;
    }
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(driver.c_str(), driver.c_str(), script.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.CpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                     + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.PeakMB = usage.ru_maxrss / 1024.0;
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    std::string driver = OHMIX_RUN_DRIVER;
    std::vector<long> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--driver=", 9) == 0) {
            driver = argv[i] + 9;
            continue;
        }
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
            const Run run = RunDriver(driver, script);
            std::remove(script.c_str());
            std::printf("%-6s %10ld %9.3f %9.3f %8.1f%s\n", kind.Label, n, run.WallSeconds,
                        run.CpuSeconds, run.PeakMB, run.Ok ? "" : "  failed");
            std::fflush(stdout);
            failures += run.Ok ? 0 : 1;
        }
    return failures == 0 ? 0 : 1;
}
