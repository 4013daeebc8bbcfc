#ifndef OHMIX_BENCH_DCSTUDYRUNNER_H
#define OHMIX_BENCH_DCSTUDYRUNNER_H

#include <functional>
#include <string>

// What one engine's DC study reports for one raw case: seconds spent reading
// it and in the study, and a check figure (the largest |flow| in MW, or the
// largest |factor|) that shows the study ran.
struct DCStudyResult {
    double ReadSeconds = 0.0;
    double StudySeconds = 0.0;
    double Check = 0.0;
};

// Reads file and runs the DC flow (factors false) or forms the distribution
// factors (factors true).
using DCStudy = std::function<DCStudyResult(const std::string& file, bool factors)>;

// Runs "flow" or "factors" (argv[1]) on each raw file that follows, each in
// a child process of its own, and prints a line per case with its peak
// memory, whole-process time and minor page faults. Returns the exit code.
int RunDCStudyBench(int argc, char** argv, const char* engine, const DCStudy& study);

#endif
