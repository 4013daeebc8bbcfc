/*
 * Runs one engine's DC study over raw files: argv[1] chooses flow or factors. Each later argument
 * is read and studied by the DCStudy callback in a child of its own, through RunInChildProcess.
 * The child's row adds its peak memory, process time and minor page faults.
 */
#include "DCStudyRunner.h"

#include "BenchRunner.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int RunDCStudyBench(int argc, char** argv, const char* engine, const DCStudy& study)
{
    const bool factors = argc > 1 && std::strcmp(argv[1], "factors") == 0;
    // Needs a mode and at least one file, and the mode must be exactly flow or factors; otherwise
    // the exit code is 2.
    if (argc < 3 || (!factors && std::strcmp(argv[1], "flow") != 0)) {
        std::fprintf(stderr, "usage: %s flow|factors raw-file ...\n", argv[0]);
        return 2;
    }
    std::printf("%s: DC %s\n", engine, factors ? "distribution factors" : "power flow");
    std::printf("%-24s %9s %9s %12s %8s %9s %8s\n", "case", "read_s", "study_s", factors ? "max_|DF|" : "max_|F|_MW",
                "peak_MB", "process_s", "faults");
    std::fflush(stdout);
    for (int i = 2; i < argc; ++i) {
        const std::string file = argv[i];
        RunInChildProcess(file, [&](std::chrono::steady_clock::time_point start) {
            const DCStudyResult result = study(file, factors);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("%-24s %9.4f %9.4f %12.6g %8.1f %9.3f %8ld\n",
                        file.substr(file.find_last_of('/') + 1).c_str(), result.ReadSeconds,
                        result.StudySeconds, result.Check, usage.ru_maxrss / 1024.0, SecondsSince(start),
                        usage.ru_minflt);
            std::fflush(stdout);
            return 0;
        });
    }
    return 0;
}
