#ifndef OHMIX_MODEL_TESTS_MODELTESTSUPPORT_H
#define OHMIX_MODEL_TESTS_MODELTESTSUPPORT_H

#include <string>
#include <vector>

#include "ConsoleOutput.h"

// Helpers of the construction, encoding and cost-file tests.
namespace modeltest {

// Records every console text while it lives.
class ConsoleCapture : public ConsoleSink {
public:
    ConsoleCapture() : previous_(ConsoleSinkInstalled()) { InstallConsoleSink(this); }
    ~ConsoleCapture() override { InstallConsoleSink(previous_); }
    void write(const std::string& text) override { text_ += text; }
    const std::string& text() const { return text_; }
    // Number of times `piece` occurs in the captured text.
    int count(const std::string& piece) const
    {
        int n = 0;
        for (std::string::size_type p = text_.find(piece); p != std::string::npos;
             p = text_.find(piece, p + piece.size()))
            ++n;
        return n;
    }

private:
    ConsoleSink* previous_;
    std::string text_;
};

// Sections of a small raw case, one record line per entry.
struct RawCase {
    std::string base = "100.0";
    std::vector<std::string> buses, gens, branches, adjustments, shunts;

    std::string text() const
    {
        std::string out = "0 " + base + " / test case\nTITLE ONE\nTITLE TWO\n";
        const auto section = [&out](const std::vector<std::string>& lines, const char* end) {
            for (const std::string& line : lines)
                out += line + "\n";
            out += std::string(end) + "\n";
        };
        section(buses, "0 / END OF BUS DATA, BEGIN GENERATOR DATA");
        section(gens, "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA");
        section(branches, "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA");
        section(adjustments, "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA");
        section({}, "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA");
        section({}, "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA");
        section(shunts, "0 / END OF SWITCHED SHUNT DATA");
        return out;
    }
};

// A bus line: number, type, PL, QL.
inline std::string BusLine(int number, int type, double pl = 0.0, double ql = 0.0)
{
    return std::to_string(number) + ", " + std::to_string(type) + ", " + std::to_string(pl) + ", "
        + std::to_string(ql) + ", 0, 0, 1, 1.0, 0.0, 'B" + std::to_string(number) + "', 100, 1";
}

// A generator line at bus `bus` with identifier `id` and PG MW.
inline std::string GenLine(int bus, const std::string& id, double pg = 0.0)
{
    return std::to_string(bus) + ", " + id + ", " + std::to_string(pg)
        + ", 0, 99, -99, 1.0, 0, 100, 0, 1, 0, 0, 1, 1, 100, 200, 0";
}

// A branch line from `from` to `to`, circuit `ckt`, X 0.1.
inline std::string BranchLine(int from, int to, const std::string& ckt = "'1 '")
{
    return std::to_string(from) + ", " + std::to_string(to) + ", " + ckt
        + ", 0.0, 0.1, 0.0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 1";
}

// An adjustment line for the branch from `from` to `to`, circuit `ckt`.
inline std::string AdjustmentLine(int from, int to, const std::string& ckt = "'1 '")
{
    return std::to_string(from) + ", " + std::to_string(to) + ", " + ckt
        + ", 0, 1.1, 0.9, 1.05, 0.95, 0.01, 0";
}

// A switched shunt line at bus `bus` with BINIT Mvar.
inline std::string ShuntLine(int bus, double binit)
{
    return std::to_string(bus) + ", 1, 1.1, 0.9, 0, 1.0, " + std::to_string(binit) + ", 1, 10.0";
}

} // namespace modeltest

#endif
