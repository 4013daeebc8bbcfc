// Long script input through the headless driver: one whole ohmix-run
// process per line shape and size, with its wall and processor time, peak
// memory and the bytes of messages it wrote.
//
//   sum:      x = 1 + 1 + ... + 1;        one line of the given size
//   row:      x = [1, 1, ..., 1];         one row of numbers
//   rows:     x = [1, 2; 1, 2; ...];      a literal of many rows
//   garbage:  @@@...                      characters no rule knows
//
//   ohmix_script_input_bench [--driver=PATH] [MB ...]
//       default MB: 1 5 50; PATH: the driver built with the tree.

#include "DriverRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct Shape {
    const char* Label;
    const char* Head;    // before the repeated part
    const char* Unit;    // repeated until the line has the size asked
    const char* Tail;    // after it
};

const Shape Shapes[] = {
    {"sum", "x = 1", " + 1", ";\n"},
    {"row", "x = [1", ", 1", "];\n"},
    {"rows", "x = [1, 2", "; 1, 2", "];\n"},
    {"garbage", "", "@@@@", "\n"},
};

std::string WriteScript(const Shape& shape, double megabytes)
{
    const std::string file = "/tmp/ohmix-input-" + std::string(shape.Label) + "-" + std::to_string(getpid())
                             + ".ohmi";
    const std::size_t units = static_cast<std::size_t>(megabytes * 1e6 / std::strlen(shape.Unit));
    std::string line = shape.Head;
    line.reserve(units * std::strlen(shape.Unit) + 16);
    for (std::size_t i = 0; i < units; ++i)
        line += shape.Unit;
    line += shape.Tail;
    std::ofstream(file) << line;
    return file;
}

long FileSize(const std::string& file)
{
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string driver = OHMIX_RUN_DRIVER;
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i) {
        if (ReadDriverOption(argv[i], driver))
            continue;
        char* end = nullptr;
        const double mb = std::strtod(argv[i], &end);
        if (*end != '\0' || !(mb > 0)) {
            std::fprintf(stderr, "usage: %s [--driver=PATH] [megabytes (above 0) ...]\n", argv[0]);
            return 2;
        }
        sizes.push_back(mb);
    }
    if (sizes.empty())
        sizes = {1, 5, 50};

    std::printf("long input lines through %s\n", driver.c_str());
    std::printf("%-8s %8s %9s %9s %9s %12s %6s\n", "shape", "input_MB", "wall_s", "cpu_s", "peak_MB",
                "messages_B", "exit");
    std::fflush(stdout);
    const std::string errors = "/tmp/ohmix-input-errors-" + std::to_string(getpid()) + ".txt";
    for (const Shape& shape : Shapes)
        for (double mb : sizes) {
            const std::string script = WriteScript(shape, mb);
            const DriverRun run = RunDriver(driver, script, errors);
            std::remove(script.c_str());
            std::printf("%-8s %8.1f %9.3f %9.3f %9.1f %12ld %6d\n", shape.Label, mb, run.WallSeconds,
                        run.CpuSeconds, run.PeakMB, FileSize(errors), run.Status);
            std::fflush(stdout);
        }
    std::remove(errors.c_str());
    return 0;
}
