// Times flowcore's DC optimal power flows on generated grids, each case in a
// child process of its own so that its peak memory is its own:
//   quadratic  the meshed grid of GridNetwork.h, every seventh bus a unit
//              with a quadratic supply curve, every line rated;
//   kinked     the same grid with each supply curve, and with /flexd or
//              /flexgd each demand curve, replaced by the piecewise-linear
//              curve through its values at four points of its range;
//   real-2k, real-10k  grids shaped like published networks in the
//              proportions of a 2,000-bus and a 10,000-bus case
//              (RealShapedGrid.h): fixed, free, linear and zero-width units,
//              several units per bus, curvatures over three decades, a few
//              unrated branches;
//   kinked-real-2k, kinked-real-10k  the same with each free unit's curve
//              the piecewise-linear one through its values at four points
//              from PMIN to PMAX as the raw case gives them in MW (114.37),
//              so that the per-unit PMin, times the base, lies a rounding
//              off the first point (114.36999999999999), and the linear
//              curves' slopes differ by roundings; with /flexd or /flexgd
//              each demand curve kinked as well.
// A case runs Net::DCOPF, or with /ed Net::ED, with /flexd Net::DCOPFFlexD
// (demand free, the generation that of a Net::DCOPF run before, not timed)
// or with /flexgd Net::DCOPFFlexGD; the last two then read a generated
// demand file (every load between half and one and a half times its demand,
// concave benefits).
// @MVA rates the real-shaped grid's lines at MVA (200 when not given); at
// 100 MVA and below many lines bind.
// Prints per case the network's make-up, the optimal value (ED: the cost of
// its dispatch), the seconds of
// the optimal power flow (its closing Newton-Raphson run included), the whole
// process's seconds, its peak resident memory (MB), the method whose answer
// was taken (ipm: the interior point, ipopt: the fallback) and whether it is
// certified (or proved infeasible).
//
//   flowcore_opf_bench [kind:buses[@MVA][/study] ...]
//     default: see DefaultCases below
//
// Targets: real-shaped 2,000 buses <= 0.3 s and <= 100 MB, 10,000 buses <= 2 s
// and <= 500 MB, the cost growing about linearly with the size, no fallback;
// a kinked grid, and a kinked real-shaped one, within twice the time of the
// quadratic one of its size and study.
#include "Draws.h"
#include "GridNetwork.h"
#include "RealShapedGrid.h"

#include <flowcore/Net.h>

#include "MinConGenLin.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

const double LineRatingMVA = 60.0;
const double GeneratorMaxMW = 200.0;
// Every seventh bus a generator bus: staggered from row to row, so that no
// band of load buses is fed from one side only.
const int GeneratorSpacing = 7;

// Deterministic curves 10..40 $/MWh at the first MW, rising 0.002..0.02 per MW.
std::string QuadraticSupply(const Net& net)
{
    std::ostringstream supply;
    Draws draw(0, 12345u);
    for (const Generator& gen : net.Gens()) {
        const double c1 = draw.Uniform(10.0, 40.0), c2 = draw.Uniform(0.002, 0.02);
        supply << gen.I() << ',' << gen.ID() << ",0," << GeneratorMaxMW << ",0," << c1 << ',' << c2 << '\n';
    }
    return supply.str();
}

// The all-quadratic grid: one unit on every generator bus, 0 .. 200 MW.
RealShapedCase QuadraticCase(int buses)
{
    GridSpec spec;
    spec.Buses = buses;
    spec.RatingMVA = LineRatingMVA;
    spec.GeneratorSpacing = GeneratorSpacing;
    RealShapedCase c;
    c.Raw = GridRawText(spec);
    c.Branches = GridBranchCount(spec);
    return c;
}

// The piecewise-linear curve through the values of curve at KinkedPoints
// points evenly over lo .. hi (MW).
const int KinkedPoints = 4;

CostCurve Kinked(const CostCurve& curve, double lo, double hi)
{
    CostCurve kinked;
    kinked.Clear();
    kinked.Min = lo;
    kinked.Max = hi;
    for (int k = 0; k < KinkedPoints; ++k) {
        const double x = lo + (hi - lo) * k / (KinkedPoints - 1);
        kinked.Points.push_back(x);
        kinked.Values.push_back(curve.Cost(x));
    }
    return kinked;
}

CostCurve Kinked(const CostCurve& curve)
{
    return Kinked(curve, curve.Min, curve.Max);
}

const std::string KinkedPrefix = "kinked-";

// The mix of a real-shaped kind, kinked or not.
const UnitMix* MixNamed(std::string kind)
{
    if (kind.rfind(KinkedPrefix, 0) == 0)
        kind.erase(0, KinkedPrefix.size());
    for (const UnitMix* mix : {&Mix2000, &Mix10000})
        if (kind == mix->Name)
            return mix;
    return nullptr;
}

// Demand curves for the first load of every bus with loads: between half and
// one and a half times its present demand, benefits 40..80 $/MWh at the first
// MW, falling 0.01..0.1 per MW.
std::string DemandCurves(const Net& net)
{
    std::ostringstream demand;
    Draws draw(0, 54321u);
    for (const Bus& bus : net.Buses()) {
        if (bus.LoadPtrs.empty())
            continue;
        const Load& load = *bus.LoadPtrs.front();
        const double mw = load.SP.real() * net.PBase();
        const double c1 = draw.Uniform(40.0, 80.0), c2 = -draw.Uniform(0.01, 0.1);
        demand << bus.I() << ',' << load.ID() << ',' << 0.5 * mw << ',' << 1.5 * mw << ",0," << c1 << ',' << c2 << '\n';
    }
    return demand.str();
}

enum class Study { DCOPF, ED, FlexD, FlexGD };

struct BenchCase {
    std::string kind;
    int buses = 0;
    double ratingMVA = LooseRatingMVA;
    Study study = Study::DCOPF;
    std::string name; // as given
};

// real-10k:2000@60 has no feasible point: its "no solution" is timed.
const char* const DefaultCases[] = {"quadratic:2000",         "kinked:2000",           "kinked:2000/flexgd",
                                    "real-2k:200",            "real-2k:2000",
                                    "real-10k:2000",          "real-10k:5000",         "real-10k:10000",
                                    "real-2k:2000@60",        "real-10k:2000@100",     "real-2k:10000@100",
                                    "real-2k:10000@110",      "real-2k:10000@120",     "real-10k:10000@120",
                                    "real-10k:2000@60",       "real-2k:10000@100/flexd", "real-10k:10000/flexd",
                                    "real-10k:10000/flexgd",  "real-2k:2000@60/flexgd",
                                    "real-2k:2000/ed",        "kinked-real-2k:2000/ed",
                                    "kinked-real-2k:2000",    "real-2k:2000/flexd",    "kinked-real-2k:2000/flexd",
                                    "real-2k:2000/flexgd",    "kinked-real-2k:2000/flexgd",
                                    "real-10k:10000/ed",      "kinked-real-10k:10000/ed",
                                    "kinked-real-10k:10000",  "kinked-real-10k:10000/flexd",
                                    "kinked-real-10k:10000/flexgd"};

// kind:buses[@MVA][/study]; false when it names nothing.
bool ParseCase(const std::string& arg, BenchCase& c)
{
    c.name = arg;
    std::string rest = arg;
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        const std::string study = rest.substr(slash + 1);
        if (study == "ed")
            c.study = Study::ED;
        else if (study == "flexd")
            c.study = Study::FlexD;
        else if (study == "flexgd")
            c.study = Study::FlexGD;
        else
            return false;
        rest.resize(slash);
    }
    const size_t at = rest.find('@');
    if (at != std::string::npos) {
        c.ratingMVA = std::atof(rest.c_str() + at + 1);
        rest.resize(at);
    }
    const size_t colon = rest.find(':');
    if (colon == std::string::npos)
        return false;
    c.kind = rest.substr(0, colon);
    c.buses = std::atoi(rest.c_str() + colon + 1);
    return c.buses >= 2 && c.ratingMVA > 0.0 && (c.kind == "quadratic" || c.kind == "kinked" || MixNamed(c.kind));
}

int RunCase(const BenchCase& bc)
{
    const auto processStart = std::chrono::steady_clock::now();
    const int buses = bc.buses;
    const UnitMix* mix = MixNamed(bc.kind);
    RealShapedCase c = mix ? MakeRealShapedCase(buses, *mix, bc.ratingMVA) : QuadraticCase(buses);
    std::istringstream raw(c.Raw);
    Net net(raw);
    if (!mix) {
        for (Generator& gen : net.Gens()) {
            gen.PMin = 0.0;
            gen.PMax = GeneratorMaxMW / net.PBase();
        }
        c.Supply = QuadraticSupply(net);
        c.Units = static_cast<int>(net.Gens().size());
    }
    std::istringstream supply(c.Supply);
    net.ReadSupply(supply);
    const bool demandFree = bc.study == Study::FlexD || bc.study == Study::FlexGD;
    if (demandFree) {
        std::istringstream demand(DemandCurves(net));
        net.ReadDemand(demand);
    }
    if (bc.kind == "kinked" || bc.kind.rfind(KinkedPrefix, 0) == 0) {
        for (Generator& gen : net.Gens()) {
            if (!mix)
                gen.Cost = Kinked(gen.Cost);
            else if (gen.PT() > gen.PB())
                gen.Cost = Kinked(gen.Cost, gen.PB(), gen.PT());
        }
        for (Bus& bus : net.Buses())
            if (demandFree && !bus.LoadPtrs.empty())
                bus.LoadPtrs.front()->Cost = Kinked(bus.LoadPtrs.front()->Cost);
    }
    if (bc.study == Study::FlexD && net.DCOPF() < 0.0)
        return 1;

    const auto start = std::chrono::steady_clock::now();
    double cost = 0.0;
    switch (bc.study) {
    case Study::DCOPF:
        cost = net.DCOPF();
        break;
    case Study::ED:
        net.ED();
        cost = net.ProdCost();
        break;
    case Study::FlexD:
        cost = net.DCOPFFlexD();
        break;
    case Study::FlexGD:
        cost = net.DCOPFFlexGD();
        break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const MinConReport& report = MinConLastReport();
    const char* method = report.method == MinConMethod::InteriorPoint ? "ipm" : report.fallback ? "ipopt" : "other";
    const char* outcome = report.certified ? "yes" : report.infeasible ? "infeasible" : "no";
    std::printf("%-24s %6d %4d %5d %5d %5d %3d %4d %15.4f %9.3f %9.3f %9.1f %6s %s\n", bc.name.c_str(),
                c.Branches, c.Unrated, c.Units, c.Fixed, c.ZeroCost, c.Linear, c.MultiUnitBuses, cost, seconds, total,
                usage.ru_maxrss / 1024.0, method, outcome);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? argc - 1 : static_cast<int>(sizeof DefaultCases / sizeof *DefaultCases);
    std::printf("case                      lines  unr units fixed  free lin mult   optimal value  OPF(s)    total(s)  peak(MB) solver certified\n");
    std::fflush(stdout);
    for (int i = 0; i < count; ++i) {
        BenchCase c;
        if (!ParseCase(argc > 1 ? argv[i + 1] : DefaultCases[i], c)) {
            std::fprintf(stderr,
                         "usage: %s [quadratic|kinked|[kinked-]real-2k|[kinked-]real-10k:buses (at least 2)[@MVA]"
                         "[/ed|/flexd|/flexgd] ...]\n",
                         argv[0]);
            return 2;
        }
        const pid_t child = fork();
        if (child == 0)
            std::_Exit(RunCase(c));
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::printf("%-24s failed\n", c.name.c_str());
    }
    return 0;
}
