// The drawing as a MatPower case file.

#include "MatPowerExport.h"

#include <cstdlib>
#include <map>
#include <ostream>

#include "BranchItem.h"
#include "BusItem.h"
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

void WriteGeneratorComments(std::ostream& out)
{
    for (const GeneratorItem* item : GeneratorItems) {
        const PTIGenerator& gen = item->generator;
        if (gen.IREG() == 0 && gen.RMPCT() == 100.0)
            continue;
        out << "% " << gen.IREG() << "  " << gen.RMPCT() << "\n"
            << "% Generator number " << gen.I() << " remote V regulation is ignored\n";
    }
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

void WriteBusMatrix(std::ostream& out, const ShuntLoads& loads)
{
    out << "%% bus data\n"
        << "% bus_i type Pd Qd Gs Bs area Vm Va baseKV zone Vmax Vmin\n"
        << "bus = [\n";
    const char* sep = "    ";
    for (const BusItem* item : BusItems) {
        const PTIBus& bus = item->bus;
        const auto found = loads.find(bus.I());
        const ShuntLoad extra = found == loads.end() ? ShuntLoad() : found->second;
        out << bus.I() << sep << bus.IDE() << sep << bus.PL() + extra.P << sep
            << bus.QL() + extra.Q << sep << bus.GL() << sep << bus.BL() << sep << bus.AREA()
            << sep << bus.VM() << sep << bus.VA() << sep << bus.BASKV() << sep << bus.ZONE()
            << sep << 1.1 << sep << 0.9 << ";\n";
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
        out << gen.I() << sep << gen.PG() << sep << gen.QG() << sep << gen.QT() << sep << gen.QB()
            << "  " << gen.VS() << sep << gen.MBASE() << sep << gen.STAT() << sep << gen.PT()
            << sep << gen.PB() << ";\n";
    }
    out << "];\n\n\n";
}

void WriteBranchRow(std::ostream& out, const PTIBranch& branch)
{
    const char* sep = "   ";
    out << std::abs(branch.I()) << sep << std::abs(branch.J()) << sep << branch.R() << sep
        << branch.X() << sep << branch.B() << sep << branch.RATEA() << sep << branch.RATEB()
        << sep << branch.RATEC() << sep << branch.RATIO() << sep << branch.ANGLE() << sep
        << branch.ST() << ";\n";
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
// after the area number when there is none.
void WriteAreas(std::ostream& out)
{
    out << "%%-----  OPF Data  -----%%\n"
        << "%% area data\n"
        << "%% ohmix has a single area -- customize this\n"
        << "%% according to PTI23 and MatPower format documentation\n"
        << "areas = [\n"
        << 1 << "    ";
    for (const BusItem* item : BusItems)
        if (item->bus.IDE() == 3) {
            out << item->bus.I();
            break;
        }
    out << "\n]\n\n\n\n";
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
        out << 2 << sep << 0 << sep << 0 << sep << 3 << sep << c[2] << "    " << c[1] << "    "
            << c[0] << "    " << "  % " << item->generator.I() << sep << item->generator.ID()
            << "\n";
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
    out << "baseMVA = " << mvaBase << ";\n\n";
    WriteBusMatrix(out, loads);
    WriteGeneratorMatrix(out);
    WriteBranchMatrix(out);
    WriteAreas(out);
    WriteGeneratorCosts(out);
}
