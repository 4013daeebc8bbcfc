#include "GridNetwork.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Small deterministic generator (a 32-bit linear congruential sequence), so
// the cases do not depend on the standard library's distributions.
class Sequence {
public:
    explicit Sequence(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    // Uniform in [lo, hi).
    double Uniform(double lo, double hi)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * (state_ >> 8) / 16777216.0;
    }

private:
    unsigned state_;
};

int Columns(const GridSpec& spec)
{
    return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(spec.Buses))));
}

// The bus nearest the grid's centre, so the swing bus's share spreads four ways.
int SwingBus(const GridSpec& spec)
{
    const int cols = Columns(spec);
    const int rows = (spec.Buses + cols - 1) / cols;
    const int centre = (rows / 2) * cols + cols / 2 + 1;
    return centre <= spec.Buses ? centre : 1;
}

int BusType(const GridSpec& spec, int bus)
{
    if (bus == SwingBus(spec))
        return 3;
    return spec.GeneratorSpacing > 0 && bus % spec.GeneratorSpacing == 0 ? 2 : 1;
}

struct GridBus {
    int Type;
    double PL, QL;
};

// One record line from a printf format; the fields are bounded numbers, so
// a record never reaches the buffer's length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

} // namespace

int GridBranchCount(const GridSpec& spec)
{
    const int cols = Columns(spec);
    int count = 0;
    for (int bus = 1; bus <= spec.Buses; ++bus) {
        if (bus % cols != 0 && bus + 1 <= spec.Buses)
            ++count;
        if (bus + cols <= spec.Buses)
            ++count;
    }
    return count;
}

void WriteGridRaw(std::ostream& os, const GridSpec& spec)
{
    Sequence random(spec.Seed);
    const int cols = Columns(spec);

    std::vector<GridBus> buses(spec.Buses + 1);
    double totalLoad = 0.0;
    int generators = 0;
    for (int bus = 1; bus <= spec.Buses; ++bus) {
        GridBus& b = buses[bus];
        b.Type = BusType(spec, bus);
        b.PL = b.Type == 1 ? random.Uniform(5.0, 15.0) : 0.0;
        b.QL = b.Type == 1 ? random.Uniform(1.0, 5.0) : 0.0;
        totalLoad += b.PL;
        generators += b.Type == 2;
    }
    const double generatorOutput = generators > 0 ? 0.97 * totalLoad / generators : 0.0;

    os << "0  100.000  / meshed grid benchmark case\n";
    os << "GRID " << spec.Buses << " BUSES, SEED " << spec.Seed << "\n";
    os << " \n";
    for (int bus = 1; bus <= spec.Buses; ++bus) {
        const GridBus& b = buses[bus];
        const double vm = b.Type == 1 ? 1.0 : 1.02;
        os << Format("%7d,%2d,%10.3f,%10.3f,%10.3f,%10.3f,%4d,%7.5f,%9.4f,'B%-11d',%8.4f,%4d\n",
                     bus, b.Type, b.PL, b.QL, 0.0, 0.0, 1, vm, 0.0, bus, 100.0, 1);
    }
    os << "0 / END OF BUS DATA, BEGIN GENERATOR DATA\n";
    for (int bus = 1; bus <= spec.Buses; ++bus) {
        const GridBus& b = buses[bus];
        if (b.Type == 1)
            continue;
        const double pg = b.Type == 2 ? generatorOutput : 0.0;
        os << Format("%6d,'1 ',%10.3f,%10.3f,%10.3f,%10.3f,%7.5f,%6d,%10.3f,%10.5f,%10.5f,"
                     "%10.5f,%10.5f,%10.5f,%d,%7.1f,%10.3f,%10.3f\n",
                     bus, pg, 0.0, 9999.0, -9999.0, 1.02, 0, 100.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1,
                     100.0, 9999.0, -9999.0);
    }
    os << "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n";
    const auto writeLine = [&](int from, int to) {
        const double r = random.Uniform(0.002, 0.01);
        const double x = random.Uniform(0.01, 0.04);
        const double b = random.Uniform(0.0, 0.02);
        os << Format("%7d,%7d,' 1',%9.5f,%9.5f,%9.5f,%7.2f,%7.2f,%7.2f,%7.5f,%7.3f,"
                     "%8.5f,%8.5f,%8.5f,%8.5f,%2d\n",
                     from, to, r, x, b, spec.RatingMVA, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1);
    };
    for (int bus = 1; bus <= spec.Buses; ++bus) {
        if (bus % cols != 0 && bus + 1 <= spec.Buses)
            writeLine(bus, bus + 1);
        if (bus + cols <= spec.Buses)
            writeLine(bus, bus + cols);
    }
    os << "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA\n";
    os << "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA\n";
    os << "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA\n";
    os << "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA\n";
    os << "0 / END OF SWITCHED SHUNT DATA\n";
}

std::string GridRawText(const GridSpec& spec)
{
    std::ostringstream os;
    WriteGridRaw(os, spec);
    return os.str();
}
