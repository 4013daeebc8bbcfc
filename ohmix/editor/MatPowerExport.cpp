// The drawing as a MatPower case file.

#include "MatPowerExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "BranchItem.h"
#include "BusItem.h"
#include "BusTypes.h"
#include "CapacitorItem.h"
#include "GeneratorItem.h"
#include "ItemRegistries.h"
#include "TransformerItem.h"

namespace {

// Extra active and reactive load (MW, Mvar) per bus number.
struct ShuntLoad {
    double P = 0.0;
    double Q = 0.0;
};
using ShuntLoads = std::map<int, ShuntLoad>;

// A real in the shortest form that reads back as the same double, plain or
// with an exponent, whichever is shorter (0.00625, 1.9, 1e+300).
std::string Real(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Set points this close (per unit) differ by the rounding of voltages given
// to five decimals, as case files give them: the solutions agree.
constexpr double VoltageRounding = 1e-5;
// The set-point line names this many generators.
constexpr std::size_t NamedSetPoints = 5;

// The editor's runs hold a regulated bus at its own VM, a solver of the file
// at the generators' Vg (their VS): one line says where these differ beyond
// rounding, the largest difference first.
void WriteSetPointComment(std::ostream& out)
{
    struct Differing {
        const PTIGenerator* gen;
        double vm;
    };
    std::vector<Differing> differing;
    for (const GeneratorItem* item : GeneratorItems) {
        const PTIGenerator& gen = item->generator;
        const BusItem* bus = BusItems.value(gen.I());
        if (!bus || gen.STAT() == 0 ||
            (bus->bus.IDE() != BusType::Generator && bus->bus.IDE() != BusType::Swing) ||
            std::abs(gen.VS() - bus->bus.VM()) <= VoltageRounding)
            continue;
        differing.push_back({&gen, bus->bus.VM()});
    }
    if (differing.empty())
        return;
    // A set point or magnitude that is not a number differs most.
    const auto difference = [](const Differing& d) {
        const double by = std::abs(d.gen->VS() - d.vm);
        return std::isnan(by) ? HUGE_VAL : by;
    };
    std::stable_sort(differing.begin(), differing.end(),
                     [&](const Differing& a, const Differing& b) { return difference(a) > difference(b); });
    const std::size_t n = differing.size();
    out << "% Vg is each generator's VS; the editor's runs hold the bus at its Vm instead, "
        << "which differs for " << n << (n == 1 ? " generator (" : " generators (largest first: ");
    for (std::size_t k = 0; k < std::min(n, NamedSetPoints); ++k)
        out << (k > 0 ? "; bus " : "bus ") << differing[k].gen->I() << ": Vg "
            << Real(differing[k].gen->VS()) << ", Vm " << Real(differing[k].vm);
    out << (n > NamedSetPoints ? "; ...)\n" : ")\n");
}

void WriteGeneratorComments(std::ostream& out)
{
    for (const GeneratorItem* item : GeneratorItems) {
        const PTIGenerator& gen = item->generator;
        if (gen.IREG() == 0 && gen.RMPCT() == 100.0)
            continue;
        out << "% " << gen.IREG() << "  " << Real(gen.RMPCT()) << "\n"
            << "% Generator number " << gen.I() << " remote V regulation is ignored\n";
    }
    WriteSetPointComment(out);
    out << "\n";
}

// Comments on the branch items with line shunts, and their loads: a shunt
// G + jB at a bus held at VM draws base VM^2 G and supplies base VM^2 B.
ShuntLoads WriteBranchShuntComments(std::ostream& out, double mvaBase)
{
    ShuntLoads loads;
    for (const BranchItem* item : BranchItems) {
        const PTIBranch& branch = item->branch;
        if (branch.GI() == 0.0 && branch.BI() == 0.0 && branch.GJ() == 0.0 && branch.BJ() == 0.0)
            continue;
        out << "% Branch shunts (" << branch.I() << "," << branch.J() << ") converted to loads\n";
        for (const BusItem* bus : BusItems) {
            const int number = bus->bus.I();
            double g, b;
            if (number == std::abs(branch.I())) {
                g = branch.GI();
                b = branch.BI();
            } else if (number == std::abs(branch.J())) {
                g = branch.GJ();
                b = branch.BJ();
            } else {
                continue;
            }
            const double scale = mvaBase * bus->bus.VM() * bus->bus.VM();
            loads[number].P += scale * g;
            loads[number].Q -= scale * b;
        }
    }
    out << "\n";
    return loads;
}

void WriteIgnoredCount(std::ostream& out, int count, const char* what, const char* settings)
{
    if (count == 0)
        return;
    out << "% Found " << count << " " << what << " that are ignored.\n"
        << "% " << settings << " will be used as fixed values.\n\n";
}

// The switched shunts' present susceptance (Mvar at 1 pu) per bus number.
std::map<int, double> SwitchedShuntSusceptance()
{
    std::map<int, double> susceptance;
    for (const CapacitorItem* item : CapacitorItems)
        susceptance[item->shunt.I()] += item->shunt.BINIT();
    return susceptance;
}

// Bs holds the bus's own shunt and the BINIT of its switched shunts, which
// the format has no place for otherwise.
void WriteBusMatrix(std::ostream& out, const ShuntLoads& loads)
{
    const std::map<int, double> switched = SwitchedShuntSusceptance();
    out << "%% bus data\n"
        << "% bus_i type Pd Qd Gs Bs area Vm Va baseKV zone Vmax Vmin\n"
        << "bus = [\n";
    const char* sep = "    ";
    for (const BusItem* item : BusItems) {
        const PTIBus& bus = item->bus;
        const auto found = loads.find(bus.I());
        const ShuntLoad extra = found == loads.end() ? ShuntLoad() : found->second;
        const auto shunt = switched.find(bus.I());
        const double bs = bus.BL() + (shunt == switched.end() ? 0.0 : shunt->second);
        out << bus.I() << sep << bus.IDE() << sep << Real(bus.PL() + extra.P) << sep
            << Real(bus.QL() + extra.Q) << sep << Real(bus.GL()) << sep << Real(bs) << sep
            << bus.AREA() << sep << Real(bus.VM()) << sep << Real(bus.VA()) << sep
            << Real(bus.BASKV()) << sep << bus.ZONE() << sep << Real(1.1) << sep << Real(0.9)
            << ";\n";
    }
    out << "];\n\n\n";
}

void WriteGeneratorMatrix(std::ostream& out)
{
    out << "%% generator data\n"
        << "% bus Pg Qg Qmax Qmin Vg mBase status Pmax Pmin\n"
        << "gen = [\n";
    const char* sep = "   ";
    for (const GeneratorItem* item : GeneratorItems) {
        const PTIGenerator& gen = item->generator;
        out << gen.I() << sep << Real(gen.PG()) << sep << Real(gen.QG()) << sep << Real(gen.QT())
            << sep << Real(gen.QB()) << "  " << Real(gen.VS()) << sep << Real(gen.MBASE()) << sep
            << gen.STAT() << sep << Real(gen.PT()) << sep << Real(gen.PB()) << ";\n";
    }
    out << "];\n\n\n";
}

void WriteBranchRow(std::ostream& out, const PTIBranch& branch)
{
    const char* sep = "   ";
    out << std::abs(branch.I()) << sep << std::abs(branch.J()) << sep << Real(branch.R()) << sep
        << Real(branch.X()) << sep << Real(branch.B()) << sep << Real(branch.RATEA()) << sep
        << Real(branch.RATEB()) << sep << Real(branch.RATEC()) << sep << Real(branch.RATIO())
        << sep << Real(branch.ANGLE()) << sep << branch.ST() << ";\n";
}

void WriteBranchMatrix(std::ostream& out)
{
    out << "%% branch data\n"
        << "% fbus tbus r x b rateA rateB rateC ratio angle status\n"
        << "branch = [\n";
    for (const BranchItem* item : BranchItems)
        WriteBranchRow(out, item->branch);
    for (const TransformerItem* item : TransformerItems)
        WriteBranchRow(out, item->record.BranchPart());
    out << "];\n\n\n";
}

// One area whose price reference is the first swing bus; the row stops
// after the area number when there is none. The closing "];" keeps MATLAB
// from printing the matrix when the case is loaded.
void WriteAreas(std::ostream& out)
{
    out << "%%-----  OPF Data  -----%%\n"
        << "%% area data\n"
        << "%% ohmix has a single area -- customize this\n"
        << "%% according to PTI23 and MatPower format documentation\n"
        << "areas = [\n"
        << 1 << "    ";
    for (const BusItem* item : BusItems)
        if (item->bus.IDE() == BusType::Swing) {
            out << item->bus.I();
            break;
        }
    out << "\n];\n\n\n\n";
}

// Quadratic cost rows; coefficients a curve lacks are written as 0.
void WriteGeneratorCosts(std::ostream& out)
{
    out << "%% generator cost data\n"
        << "%% ohmix supports quadratic cost only.  Customize as needed.\n"
        << "% 1 startup shutdown n x0 y0 ... xn yn\n"
        << "% 2 startup shutdown n c(n-1) ... c0\n"
        << "gencost = [\n";
    const char* sep = "   ";
    for (const GeneratorItem* item : GeneratorItems) {
        const std::vector<double> c = item->cost.QuadraticPart().Coefficients;
        out << 2 << sep << 0 << sep << 0 << sep << 3 << sep << Real(c[2]) << "    " << Real(c[1])
            << "    " << Real(c[0]) << "    " << "  % " << item->generator.I() << sep
            << item->generator.ID() << "\n";
    }
    out << "];\n"
        << "\n\n\n"
        << "return;\n";
}

} // namespace

void WriteMatPowerCase(std::ostream& out, const std::string& functionName, double mvaBase)
{
    out << "function [baseMVA, bus, gen, branch, areas, gencost] = " << functionName << "\n"
        << "\n% Following incompetabilities between PTI23 and MatPower \n"
        << "% format have been detected:\n\n";
    WriteGeneratorComments(out);
    const ShuntLoads loads = WriteBranchShuntComments(out, mvaBase);
    WriteIgnoredCount(out, TransformerItems.size(), "transformer adjustment records",
                      "Transformer settings found in branch records");
    WriteIgnoredCount(out, CapacitorItems.size(), "switched shunts",
                      "Switched shunt settings found in bus records");
    out << "baseMVA = " << Real(mvaBase) << ";\n\n";
    WriteBusMatrix(out, loads);
    WriteGeneratorMatrix(out);
    WriteBranchMatrix(out);
    WriteAreas(out);
    WriteGeneratorCosts(out);
}
