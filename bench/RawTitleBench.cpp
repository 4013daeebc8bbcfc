// Reads a raw case whose title line is long: a two-bus case behind a title
// line of the given size, read by the raw case library's whole-file reader
// (the reader both network models use) from memory, with the wall time and
// the characters the line reader searched for line ends.
//
//   ohmix_raw_title_bench [MB ...]     default MB: 1 10 30 100
//
// Target: time linear in the line's length (ten times the line, about ten
// times the time) and the searched characters equal to the case's size.

#include <rawcase/PTILineReader.h>

#include "RawCaseRecords.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string CaseWithTitle(double megabytes)
{
    std::string text = "0 100.0 / LONG TITLE\n";
    text.append(static_cast<std::size_t>(megabytes * 1e6), 'T');
    text += "\nSECOND TITLE\n"
            "1,3,0,0,0,0,1,1.0,0,'BUS 1',138,1\n"
            "2,1,50,10,0,0,1,1.0,0,'BUS 2',138,1\n"
            "0 / END OF BUS DATA\n"
            "0 / END OF GENERATOR DATA\n"
            "1,2,'1',0.01,0.1,0.0,100,0,0,0,0,0,0,0,0,1\n"
            "0 / END OF BRANCH DATA\n"
            "0\n0\n0\n0 / END OF SWITCHED SHUNT DATA\n";
    return text;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<double> sizes;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const double mb = std::strtod(argv[i], &end);
        if (*end != '\0' || !(mb > 0)) {
            std::fprintf(stderr, "usage: %s [megabytes (above 0) ...]\n", argv[0]);
            return 2;
        }
        sizes.push_back(mb);
    }
    if (sizes.empty())
        sizes = {1, 10, 30, 100};

    std::printf("%9s %12s %12s %9s %16s\n", "title_MB", "lines_s", "parse_s", "buses", "searched");
    for (const double mb : sizes) {
        const std::string text = CaseWithTitle(mb);

        std::istringstream lines(text);
        PTILineReader reader(lines);
        auto start = std::chrono::steady_clock::now();
        for (std::string_view line; reader.next(line);) {
        }
        const double linesSeconds = Seconds(start);

        std::istringstream in(text);
        RawCaseRecords records;
        start = std::chrono::steady_clock::now();
        records.Parse(in);
        const double parseSeconds = Seconds(start);

        std::printf("%9.1f %12.3f %12.3f %9zu %16zu\n", mb, linesSeconds, parseSeconds, records.buses.size(),
                    reader.searched());
        std::fflush(stdout);
    }
    return 0;
}
