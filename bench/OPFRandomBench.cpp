// Times flowcore's DC optimal power flows on the small random cases of the
// flowcore tests (RandomOPFCases.h): for each seed, so many cases of each
// study drawn in turn as the test draws them, every study timed alone.
// Prints per seed and study the cases, the seconds in all, the slowest case
// (ms and its number), how many took over 100 ms and how many were refused;
// with --over MS also every case that took over MS ms, its value and the
// method whose answer was taken (ipm, ipopt: the fallback, other), and with
// --case N only case N of each study is solved (the others only drawn).
//
//   flowcore_opf_random_bench [--over MS] [--case N] [cases [seed ...]]
//     default: 6400 cases per study, seeds 12, 99, 2027 and 31337
//
// Target: no study over 100 ms, none refused.
#include "RandomOPFCases.h"

#include "MinConGenLin.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace flowcore_test;

namespace {

const double SlowMs = 100.0;

struct Study {
    const char* name;
    double (Net::*run)();
    bool fixedGeneration;
};

const Study Studies[] = {{"DCOPF", &Net::DCOPF, false},
                         {"DCOPFFlexD", &Net::DCOPFFlexD, true},
                         {"DCOPFFlexGD", &Net::DCOPFFlexGD, false}};

} // namespace

int main(int argc, char** argv)
{
    double listOver = -1.0;
    int only = -1, first = 1;
    for (; first + 1 < argc; first += 2) {
        if (std::strcmp(argv[first], "--over") == 0)
            listOver = std::atof(argv[first + 1]);
        else if (std::strcmp(argv[first], "--case") == 0)
            only = std::atoi(argv[first + 1]);
        else
            break;
    }
    const int cases = argc > first ? std::atoi(argv[first]) : 6400;
    std::vector<unsigned long> seeds;
    for (int i = first + 1; i < argc; ++i)
        seeds.push_back(std::strtoul(argv[i], nullptr, 10));
    if (seeds.empty())
        seeds = {12, 99, 2027, 31337};
    if (cases <= 0 || (argc > first && argv[first][0] == '-')) {
        std::fprintf(stderr, "usage: %s [--over MS] [--case N] [cases (at least 1) [seed ...]]\n", argv[0]);
        return 2;
    }
    std::printf("seed   study        cases  total(s)  slowest(ms)  case  over100ms  refused\n");
    std::fflush(stdout);
    double slowest = 0.0;
    int over = 0, refused = 0;
    for (const unsigned long seed : seeds) {
        Draw draw(seed);
        for (const Study& study : Studies) {
            double total = 0.0, worst = 0.0;
            int worstCase = -1, studyOver = 0, studyRefused = 0;
            for (int n = 0; n < cases; ++n) {
                auto net = CaseNet(DrawCase(draw, study.fixedGeneration));
                if (only >= 0 && n != only)
                    continue;
                const auto start = std::chrono::steady_clock::now();
                const double value = (net.get()->*study.run)();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                total += ms / 1000.0;
                if (ms > worst) {
                    worst = ms;
                    worstCase = n;
                }
                studyOver += ms > SlowMs;
                if (listOver >= 0.0 && ms > listOver) {
                    const MinConReport& report = MinConLastReport();
                    std::printf("  %-6lu %-12s case %5d %10.3f ms  value %.10g  %s\n", seed, study.name, n, ms, value,
                                report.method == MinConMethod::InteriorPoint ? "ipm"
                                : report.fallback                            ? "ipopt"
                                                                             : "other");
                }
                studyRefused += value == -1.0;
            }
            std::printf("%-6lu %-12s %6d %9.3f %12.3f %5d %10d %8d\n", seed, study.name, cases, total, worst,
                        worstCase, studyOver, studyRefused);
            std::fflush(stdout);
            slowest = std::max(slowest, worst);
            over += studyOver;
            refused += studyRefused;
        }
    }
    std::printf("slowest %.3f ms, %d over %.0f ms, %d refused\n", slowest, over, SlowMs, refused);
    return 0;
}
