#include "GridNetwork.h"

#include "Draws.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The offset of the grids' draws.
const unsigned GridOffset = 12345u;

int Columns(const GridSpec& spec)
{
    return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(spec.Buses))));
}

int Rows(const GridSpec& spec)
{
    const int cols = Columns(spec);
    return (spec.Buses + cols - 1) / cols;
}

// Regions per grid row and per grid column (0 without a backbone).
int RegionColumns(const GridSpec& spec)
{
    return spec.RegionSize > 0 ? (Columns(spec) + spec.RegionSize - 1) / spec.RegionSize : 0;
}

int RegionRows(const GridSpec& spec)
{
    return spec.RegionSize > 0 ? (Rows(spec) + spec.RegionSize - 1) / spec.RegionSize : 0;
}

// The substation of the region in region row a, region column b: the bus
// nearest its centre, moved up a row where the grid's last row is short.
int Substation(const GridSpec& spec, int a, int b)
{
    const int cols = Columns(spec);
    const int size = spec.RegionSize;
    const int row = std::min(a * size + size / 2, Rows(spec) - 1);
    const int col = std::min(b * size + size / 2, cols - 1);
    const int bus = row * cols + col + 1;
    return bus <= spec.Buses ? bus : bus - cols;
}

// Bus -> whether it is a substation (index 0 unused).
std::vector<bool> Substations(const GridSpec& spec)
{
    std::vector<bool> substation(spec.Buses + 1, false);
    for (int a = 0; a < RegionRows(spec); ++a)
        for (int b = 0; b < RegionColumns(spec); ++b)
            substation[Substation(spec, a, b)] = true;
    return substation;
}

// The bus nearest the grid's centre, so the swing bus's share spreads four
// ways; with a backbone the substation of that bus's region.
int SwingBus(const GridSpec& spec)
{
    const int cols = Columns(spec);
    const int rows = Rows(spec);
    if (spec.RegionSize > 0)
        return Substation(spec, (rows / 2) / spec.RegionSize, (cols / 2) / spec.RegionSize);
    const int centre = (rows / 2) * cols + cols / 2 + 1;
    return centre <= spec.Buses ? centre : 1;
}

// Every GeneratorSpacing-th bus generates. Without a backbone by bus
// number, which lines the generators up in columns when the grid's width is
// a multiple of the spacing; with one staggered: each grid row shifts the
// pattern by about the spacing's square root, so every region has its share.
bool GeneratorBus(const GridSpec& spec, int bus)
{
    const int spacing = spec.GeneratorSpacing;
    if (spacing <= 0)
        return false;
    if (spec.RegionSize == 0)
        return bus % spacing == 0;
    const int cols = Columns(spec);
    const int row = (bus - 1) / cols;
    const int col = (bus - 1) % cols;
    const int shift = static_cast<int>(std::lround(std::sqrt(static_cast<double>(spacing))));
    return (col + shift * row) % spacing == spacing - 1;
}

int BusType(const GridSpec& spec, int swing, int bus)
{
    if (bus == swing)
        return 3;
    return GeneratorBus(spec, bus) ? 2 : 1;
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

// Every line of the full grid, in writing order: per bus its right, then its
// lower neighbour.
std::vector<std::pair<int, int>> FullGridLines(const GridSpec& spec)
{
    const int cols = Columns(spec);
    std::vector<std::pair<int, int>> lines;
    for (int bus = 1; bus <= spec.Buses; ++bus) {
        if (bus % cols != 0 && bus + 1 <= spec.Buses)
            lines.emplace_back(bus, bus + 1);
        if (bus + cols <= spec.Buses)
            lines.emplace_back(bus, bus + cols);
    }
    return lines;
}

int Root(std::vector<int>& parent, int bus)
{
    while (parent[bus] != bus)
        bus = parent[bus] = parent[parent[bus]];
    return bus;
}

// The lines WriteGridRaw writes, in writing order: the full grid, or for a
// MeshFraction below 1 a random spanning tree of it (Kruskal's algorithm on
// random weights) and each other line with probability MeshFraction. The
// thinning draws from a sequence of its own, so impedances and loads stay
// those of the full grid's lines.
std::vector<std::pair<int, int>> GridLines(const GridSpec& spec)
{
    std::vector<std::pair<int, int>> lines = FullGridLines(spec);
    if (spec.MeshFraction >= 1.0)
        return lines;
    Draws random(spec.Seed ^ 0x5eed5u, GridOffset);
    std::vector<double> weight(lines.size());
    for (double& w : weight)
        w = random.Uniform(0.0, 1.0);
    std::vector<int> order(lines.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    std::stable_sort(order.begin(), order.end(), [&weight](int a, int b) { return weight[a] < weight[b]; });
    std::vector<int> parent(spec.Buses + 1);
    for (int bus = 0; bus <= spec.Buses; ++bus)
        parent[bus] = bus;
    std::vector<bool> kept(lines.size(), false);
    for (int k : order) {
        const int a = Root(parent, lines[k].first);
        const int b = Root(parent, lines[k].second);
        if (a != b) {
            parent[a] = b;
            kept[k] = true;
        } else {
            kept[k] = random.Uniform(0.0, 1.0) < spec.MeshFraction;
        }
    }
    std::vector<std::pair<int, int>> thinned;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (kept[k])
            thinned.push_back(lines[k]);
    return thinned;
}

// The backbone lines: every substation to those of the regions to its right
// and below, in that order, region by region.
std::vector<std::pair<int, int>> BackboneLines(const GridSpec& spec)
{
    std::vector<std::pair<int, int>> lines;
    const int regionRows = RegionRows(spec);
    const int regionCols = RegionColumns(spec);
    for (int a = 0; a < regionRows; ++a)
        for (int b = 0; b < regionCols; ++b) {
            const int from = Substation(spec, a, b);
            if (b + 1 < regionCols)
                lines.emplace_back(from, Substation(spec, a, b + 1));
            if (a + 1 < regionRows)
                lines.emplace_back(from, Substation(spec, a + 1, b));
        }
    return lines;
}

// One branch record; RATIO 0 for a line.
void WriteBranch(std::ostream& os, int from, int to, double r, double x, double b,
                 double rating, double ratio, double angle = 0.0, const char* circuit = "' 1'")
{
    os << Format("%7d,%7d,%s,%9.5f,%9.5f,%9.5f,%7.2f,%7.2f,%7.2f,%7.5f,%7.3f,"
                 "%8.5f,%8.5f,%8.5f,%8.5f,%2d\n",
                 from, to, circuit, r, x, b, rating, 0.0, 0.0, ratio, angle, 0.0, 0.0, 0.0, 0.0, 1);
}

// Whether the k-th item (from 0) is one of every spacing-th; never for 0.
bool Every(int spacing, int k)
{
    return spacing > 0 && k % spacing == spacing - 1;
}

// The end buses of a phase shifter and the circuit of its branch and
// adjustment record.
struct Shifter {
    int From, To;
};

const char* const ShifterCircuit = "'1 '";

// The shifter's adjustment record: it steps within +-30 degrees to hold 0 to
// 50 MW.
void WriteAdjustment(std::ostream& os, const Shifter& shifter)
{
    os << Format("%6d,%6d,%s,%6d,%7.4f,%7.4f,%7.4f,%7.4f,%10.5f,%4d\n", shifter.From, shifter.To,
                 ShifterCircuit, 0, 30.0, -30.0, 50.0, 0.0, 1.0, 0);
}

// ShuntsPerBus switched shunts at every fifth bus but the swing bus.
void WriteShunts(std::ostream& os, const GridSpec& spec, int swing, Draws& detail)
{
    for (int bus = 5; bus <= spec.Buses; bus += 5) {
        if (bus == swing)
            continue;
        for (int k = 0; k < spec.ShuntsPerBus; ++k) {
            const bool reactor = spec.ShuntsPerBus > 1 && k == spec.ShuntsPerBus - 1;
            const double binit = reactor ? -detail.Uniform(1.0, 3.0) : detail.Uniform(2.0, 10.0);
            os << Format("%6d, 0,1.1000,0.9000,     0,1.0000,%8.3f,  1,%8.3f\n", bus, binit, binit);
        }
    }
}

} // namespace

int GridBranchCount(const GridSpec& spec)
{
    return static_cast<int>(GridLines(spec).size() + BackboneLines(spec).size());
}

void WriteGridRaw(std::ostream& os, const GridSpec& spec)
{
    Draws random(spec.Seed, GridOffset);
    const int swing = SwingBus(spec);
    const std::vector<bool> substation = Substations(spec);

    std::vector<GridBus> buses(spec.Buses + 1);
    double totalLoad = 0.0;
    int generators = 0;
    for (int bus = 1; bus <= spec.Buses; ++bus) {
        GridBus& b = buses[bus];
        b.Type = BusType(spec, swing, bus);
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
                     bus, b.Type, b.PL, b.QL, 0.0, 0.0, 1, vm, 0.0, bus,
                     substation[bus] ? 345.0 : 100.0, 1);
    }
    os << "0 / END OF BUS DATA, BEGIN GENERATOR DATA\n";
    for (int bus = 1; bus <= spec.Buses; ++bus) {
        const GridBus& b = buses[bus];
        if (b.Type == 1)
            continue;
        const double pg = b.Type == 2 ? generatorOutput : 0.0;
        os << Format("%6d,'1 ',%10.3f,%10.3f,%10.3f,%10.3f,%7.5f,%6d,%10.3f,%10.5f,%10.5f,"
                     "%10.5f,%10.5f,%10.5f,%d,%7.1f,%10.3f,%10.3f\n",
                     bus, pg, 0.0, spec.ReactiveLimit, -spec.ReactiveLimit, 1.02, 0, 100.0, 0.0,
                     1.0, 0.0, 0.0, 1.0, 1,
                     100.0, 9999.0, -9999.0);
    }
    os << "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n";
    Draws backbone(spec.Seed ^ 0xbac4b0u, GridOffset);
    Draws detail(spec.Seed ^ 0xde7a11u, GridOffset);
    std::vector<Shifter> shifters;
    int k = 0;
    for (const auto& [from, to] : GridLines(spec)) {
        const double r = random.Uniform(0.002, 0.01);
        const double x = random.Uniform(0.01, 0.04);
        const double b = random.Uniform(0.0, 0.02);
        if (substation[from] || substation[to]) {
            WriteBranch(os, from, to, 0.1 * x, x, 0.0, spec.RatingMVA,
                        backbone.Uniform(0.98, 1.02));
        } else if (Every(spec.ShifterSpacing, k)) {
            const double ratio = shifters.size() % 2 == 0 ? 0.0 : detail.Uniform(0.98, 1.02);
            WriteBranch(os, from, to, r, x, b, spec.RatingMVA, ratio, detail.Uniform(-6.0, 6.0),
                        ShifterCircuit);
            shifters.push_back({from, to});
        } else if (Every(spec.TransformerSpacing, k)) {
            WriteBranch(os, from, to, r, x, b, spec.RatingMVA, detail.Uniform(0.95, 1.05));
        } else {
            WriteBranch(os, from, to, r, x, b, spec.RatingMVA, 0.0);
        }
        ++k;
    }
    for (const auto& [from, to] : BackboneLines(spec)) {
        const double x = backbone.Uniform(0.01, 0.03);
        WriteBranch(os, from, to, x / 15.0, x, backbone.Uniform(0.2, 0.6), spec.RatingMVA, 0.0);
    }
    os << "0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA\n";
    for (const Shifter& shifter : shifters)
        WriteAdjustment(os, shifter);
    os << "0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA\n";
    os << "0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA\n";
    os << "0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA\n";
    WriteShunts(os, spec, swing, detail);
    os << "0 / END OF SWITCHED SHUNT DATA\n";
}

std::string GridRawText(const GridSpec& spec)
{
    std::ostringstream os;
    WriteGridRaw(os, spec);
    return os.str();
}
