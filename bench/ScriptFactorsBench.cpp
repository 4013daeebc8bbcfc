// Times the distribution factors handed to a script through the headless
// driver: one whole ohmix-run process per script on a generated grid, with
// its wall and processor time and its peak memory, the peak also as a
// multiple of the m x (n-1) factor matrix.
//
//   load:      SSNet("n", FILE, "", "");
//   factors:   the same, then SSNetDF("n");
//   assigned:  the same, then D = SSNetDF("n");
//
//   ohmix_script_factors_bench [--driver=PATH] [buses]
//       default buses: 13659, the grid of ohmix_grid_raw 13659 0.3 60 10 12 40 180 2
//
// Targets on 13,659 buses: "assigned" at most 2.2 x the factor matrix in
// peak memory, and at most 1.5 x the whole-process time of flowcore's
// factors on the same case (flowcore_dc_bench factors FILE, FILE written by
// ohmix_grid_raw with the arguments above).

#include "DriverRun.h"
#include "GridNetwork.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct ScriptKind {
    const char* Label;
    const char* Tail;  // the line after the network's load
};

const ScriptKind Kinds[] = {
    {"load", ""},
    {"factors", "SSNetDF(\"n\");\n"},
    {"assigned", "D = SSNetDF(\"n\");\n"},
};

GridSpec FactorsGrid(int buses)
{
    GridSpec spec;
    spec.Buses = buses;
    spec.MeshFraction = 0.3;
    spec.ReactiveLimit = 60;
    spec.GeneratorSpacing = 10;
    spec.RegionSize = 12;
    spec.TransformerSpacing = 40;
    spec.ShifterSpacing = 180;
    spec.ShuntsPerBus = 2;
    return spec;
}

std::string TemporaryFile(const char* label, const char* extension)
{
    return "/tmp/ohmix-factors-" + std::string(label) + "-" + std::to_string(getpid()) + extension;
}

} // namespace

int main(int argc, char** argv)
{
    std::string driver = OHMIX_RUN_DRIVER;
    int buses = 13659;
    for (int i = 1; i < argc; ++i) {
        if (ReadDriverOption(argv[i], driver))
            continue;
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || n < 2 || n > 100000) {
            std::fprintf(stderr, "usage: %s [--driver=PATH] [buses (2 to 100000)]\n", argv[0]);
            return 2;
        }
        buses = static_cast<int>(n);
    }

    const GridSpec spec = FactorsGrid(buses);
    const std::string raw = TemporaryFile("case", ".raw");
    {
        std::ofstream out(raw);
        WriteGridRaw(out, spec);
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], raw.c_str());
            return 1;
        }
    }
    const double factorMB = 8.0 * GridBranchCount(spec) * (buses - 1) / (1024.0 * 1024.0);
    std::printf("distribution factors through %s: %d buses, %d branches, factors %.1f MB\n", driver.c_str(),
                buses, GridBranchCount(spec), factorMB);
    std::printf("%-9s %9s %9s %9s %9s\n", "script", "wall_s", "cpu_s", "peak_MB", "x_factors");
    std::fflush(stdout);
    int failures = 0;
    for (const ScriptKind& kind : Kinds) {
        const std::string script = TemporaryFile(kind.Label, ".ohmi");
        std::ofstream(script) << "SSNet(\"n\", \"" << raw << "\", \"\", \"\");\n" << kind.Tail;
        const DriverRun run = RunDriver(driver, script);
        const bool ok = run.Exited && run.Status == 0;
        std::remove(script.c_str());
        std::printf("%-9s %9.3f %9.3f %9.1f %9.2f%s\n", kind.Label, run.WallSeconds, run.CpuSeconds, run.PeakMB,
                    run.PeakMB / factorMB, ok ? "" : "  failed");
        std::fflush(stdout);
        failures += ok ? 0 : 1;
    }
    std::remove(raw.c_str());
    return failures == 0 ? 0 : 1;
}
