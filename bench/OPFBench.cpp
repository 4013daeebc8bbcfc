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
//              each demand curve kinked as well; kinked3-real-2k and
//              kinked5-real-2k (and of 10k) through three and five points.
// A case runs Net::DCOPF, or with /ed Net::ED, with /flexd Net::DCOPFFlexD
// (demand free, the generation that of a Net::DCOPF run before, not timed)
// or with /flexgd Net::DCOPFFlexGD; the last two then read a generated
// demand file (every load between half and one and a half times its demand,
// concave benefits).
// @MVA rates the real-shaped grid's lines at MVA (200 when not given); at
// 100 MVA and below many lines bind. +constant adds that no-load cost to
// every supply curve (to each value of a piecewise-linear one).
// Prints per case the network's make-up, the optimal value (ED: the cost of
// its dispatch), the seconds of
// the optimal power flow (its closing Newton-Raphson run included), the whole
// process's seconds, its peak resident memory (MB), the method whose answer
// was taken (ipm: the interior point, ipopt: the fallback) and whether it is
// certified (or proved infeasible); with --reference also the relative
// difference from the optimal value that Ipopt reaches on the same case.
//
//   flowcore_opf_bench [--reference] [kind:buses[@MVA][+constant][/study] ...]
//     default: see DefaultCases below
//
// Targets: real-shaped 2,000 buses <= 0.3 s and <= 100 MB, 10,000 buses <= 2 s
// and <= 500 MB, the cost growing about linearly with the size, no fallback;
// a kinked grid, and a kinked real-shaped one, within twice the time of the
// quadratic one of its size and study; DCOPFFlexD and DCOPFFlexGD on each
// real-shaped case within twice the time of DCOPF on it, at Ipopt's optimum
// within 1e-9 relative; a constant moving neither time nor answer.
// On a shared machine wall times are noisy: the ratios are read in
// instructions of the study alone, e.g.
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='Net::DCOPFFlexGD()'
//       flowcore_opf_bench kinked3-real-2k:2000/flexgd
// (Net::DCOPF() or Net::DCOPFFlexD() for the other studies; the count is in
// the case's child's output file). Read so, every kinked real-shaped row is
// within 1.8 times DCOPF on its case, and FlexGD on real-10k within 1.5;
// FlexD on real-2k and real-10k is at 1.84 and 1.87 and FlexGD on real-2k
// at 2.04: 15 interior-point iterations to DCOPF's 8, each over 1,499 more
// unknowns (the demands, each a block of the factors of its own), on the
// path that every answer with convex polynomial curves keeps.
#include "Draws.h"
#include "GridNetwork.h"
#include "RealShapedGrid.h"

#include <flowcore/Net.h>

#include "MinConGenLin.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// The piecewise-linear curve through the values of curve at points points
// evenly over lo .. hi (MW).
const int KinkedPoints = 4;

CostCurve Kinked(const CostCurve& curve, int points, double lo, double hi)
{
    CostCurve kinked;
    kinked.Clear();
    kinked.Min = lo;
    kinked.Max = hi;
    for (int k = 0; k < points; ++k) {
        const double x = lo + (hi - lo) * k / (points - 1);
        kinked.Points.push_back(x);
        kinked.Values.push_back(curve.Cost(x));
    }
    return kinked;
}

CostCurve Kinked(const CostCurve& curve, int points)
{
    return Kinked(curve, points, curve.Min, curve.Max);
}

// The points of a kinked kind ("kinked", "kinked-...": KinkedPoints;
// "kinked3-...", "kinked5-...": so many), 0 for one that is not kinked;
// rest receives the kind without its prefix.
int KinkedPointsOf(const std::string& kind, std::string& rest)
{
    rest = kind;
    if (kind.rfind("kinked", 0) != 0)
        return 0;
    std::size_t end = 6;
    while (end < kind.size() && std::isdigit(static_cast<unsigned char>(kind[end])))
        ++end;
    const int points = end > 6 ? std::atoi(kind.c_str() + 6) : KinkedPoints;
    if (end < kind.size() && kind[end] != '-')
        return 0;
    rest = end < kind.size() ? kind.substr(end + 1) : "";
    return points >= 2 ? points : 0;
}

// The mix of a real-shaped kind, kinked or not.
const UnitMix* MixNamed(const std::string& kind)
{
    std::string rest;
    KinkedPointsOf(kind, rest);
    for (const UnitMix* mix : {&Mix2000, &Mix10000})
        if (rest == mix->Name)
            return mix;
    return nullptr;
}

// Adds constant to every value of a curve (its constant term, for a polynomial).
void AddConstant(CostCurve& curve, double constant)
{
    if (curve.Polynomial) {
        if (curve.Coefficients.empty())
            curve.Coefficients.push_back(0.0);
        curve.Coefficients[0] += constant;
        return;
    }
    for (double& v : curve.Values)
        v += constant;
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
    double constant = 0.0; // added to every supply curve
    Study study = Study::DCOPF;
    std::string name; // as given
};

// real-10k:2000@60 has no feasible point: its "no solution" is timed. The
// real-shaped rows at 2,000 and 10,000 buses come with each study, quadratic
// and kinked at 3, 4 and 5 points, and with a constant of 1e12 on the
// kinked offers.
const char* const DefaultCases[] = {"quadratic:2000",         "kinked:2000",           "kinked:2000/flexgd",
                                    "real-2k:200",            "real-10k:2000",         "real-10k:5000",
                                    "real-2k:2000@60",        "real-10k:2000@100",     "real-2k:10000@100",
                                    "real-2k:10000@110",      "real-2k:10000@120",     "real-10k:10000@120",
                                    "real-10k:2000@60",       "real-2k:10000@100/flexd", "real-2k:2000@60/flexgd",
                                    "real-2k:2000/ed",        "kinked-real-2k:2000/ed",
                                    "real-10k:10000/ed",      "kinked-real-10k:10000/ed",
                                    "real-2k:2000",           "real-2k:2000/flexd",    "real-2k:2000/flexgd",
                                    "kinked3-real-2k:2000",   "kinked3-real-2k:2000/flexd", "kinked3-real-2k:2000/flexgd",
                                    "kinked-real-2k:2000",    "kinked-real-2k:2000/flexd", "kinked-real-2k:2000/flexgd",
                                    "kinked5-real-2k:2000",   "kinked5-real-2k:2000/flexd", "kinked5-real-2k:2000/flexgd",
                                    "kinked-real-2k:2000+1e12", "kinked-real-2k:2000+1e12/flexgd",
                                    "real-10k:10000",         "real-10k:10000/flexd",  "real-10k:10000/flexgd",
                                    "kinked3-real-10k:10000", "kinked3-real-10k:10000/flexd",
                                    "kinked3-real-10k:10000/flexgd",
                                    "kinked-real-10k:10000",  "kinked-real-10k:10000/flexd",
                                    "kinked-real-10k:10000/flexgd",
                                    "kinked5-real-10k:10000", "kinked5-real-10k:10000/flexd",
                                    "kinked5-real-10k:10000/flexgd"};

// kind:buses[@MVA][+constant][/study]; false when it names nothing.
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
    const size_t plus = rest.find('+', rest.find(':'));
    if (plus != std::string::npos) {
        c.constant = std::atof(rest.c_str() + plus + 1);
        rest.resize(plus);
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

// The study's optimal value.
double Run(Net& net, Study study)
{
    switch (study) {
    case Study::DCOPF:
        return net.DCOPF();
    case Study::ED:
        net.ED();
        return net.ProdCost();
    case Study::FlexD:
        return net.DCOPFFlexD();
    case Study::FlexGD:
        return net.DCOPFFlexGD();
    }
    return -1.0;
}

// With Reference, each case also runs with Ipopt in place of the interior
// point, and the relative difference of the two optimal values is printed.
bool Reference = false;

// The case's network with its supply and demand curves, ready for its study.
std::unique_ptr<Net> CaseNetwork(const BenchCase& bc, RealShapedCase& c)
{
    const int buses = bc.buses;
    const UnitMix* mix = MixNamed(bc.kind);
    c = mix ? MakeRealShapedCase(buses, *mix, bc.ratingMVA) : QuadraticCase(buses);
    std::istringstream raw(c.Raw);
    auto network = std::make_unique<Net>(raw);
    Net& net = *network;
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
    std::string rest;
    if (const int points = KinkedPointsOf(bc.kind, rest)) {
        for (Generator& gen : net.Gens()) {
            if (!mix)
                gen.Cost = Kinked(gen.Cost, points);
            else if (gen.PT() > gen.PB())
                gen.Cost = Kinked(gen.Cost, points, gen.PB(), gen.PT());
        }
        for (Bus& bus : net.Buses())
            if (demandFree && !bus.LoadPtrs.empty())
                bus.LoadPtrs.front()->Cost = Kinked(bus.LoadPtrs.front()->Cost, points);
    }
    if (bc.constant != 0.0)
        for (Generator& gen : net.Gens())
            AddConstant(gen.Cost, bc.constant);
    return network;
}

int RunCase(const BenchCase& bc)
{
    const auto processStart = std::chrono::steady_clock::now();
    RealShapedCase c;
    std::unique_ptr<Net> network = CaseNetwork(bc, c);
    Net& net = *network;
    if (bc.study == Study::FlexD && net.DCOPF() < 0.0)
        return 1;

    const auto start = std::chrono::steady_clock::now();
    const double cost = Run(net, bc.study);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const MinConReport& report = MinConLastReport();
    const char* method = report.method == MinConMethod::InteriorPoint ? "ipm" : report.fallback ? "ipopt" : "other";
    const char* outcome = report.certified ? "yes" : report.infeasible ? "infeasible" : "no";
    std::printf("%-30s %6d %4d %5d %5d %5d %3d %4d %17.6f %9.3f %9.3f %9.1f %6s %s", bc.name.c_str(),
                c.Branches, c.Unrated, c.Units, c.Fixed, c.ZeroCost, c.Linear, c.MultiUnitBuses, cost, seconds, total,
                usage.ru_maxrss / 1024.0, method, outcome);
    if (Reference) {
        RealShapedCase again;
        std::unique_ptr<Net> other = CaseNetwork(bc, again);
        if (bc.study == Study::FlexD)
            other->DCOPF();
        const MinConForcedFallback fallback;
        const double reference = Run(*other, bc.study);
        std::printf(" %10.2e", std::fabs(cost - reference) / std::max(1.0, std::fabs(reference)));
    }
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--reference") == 0) {
        Reference = true;
        ++first;
    }
    const int count = argc > first ? argc - first : static_cast<int>(sizeof DefaultCases / sizeof *DefaultCases);
    std::printf("case                            lines  unr units fixed  free lin mult     optimal value  OPF(s)    "
                "total(s)  peak(MB) solver certified%s\n",
                Reference ? "  vs Ipopt" : "");
    std::fflush(stdout);
    for (int i = 0; i < count; ++i) {
        BenchCase c;
        if (!ParseCase(argc > first ? argv[first + i] : DefaultCases[i], c)) {
            std::fprintf(stderr,
                         "usage: %s [--reference] [quadratic|kinked|[kinked[N]-]real-2k|[kinked[N]-]real-10k:buses "
                         "(at least 2)[@MVA][+constant][/ed|/flexd|/flexgd] ...]\n",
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
