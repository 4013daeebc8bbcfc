#include <flowcore/Net.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <ostream>

#include "HeaderLines.h"
#include "NoBuses.h"

namespace {

const std::string Rule(79, '=');

void Line(std::ostream& out, const std::string& text)
{
    out << text << std::endl;
}

// A number right-aligned in width with the given decimals, and one blank.
void Field(std::ostream& out, double value, int width, int decimals)
{
    out << std::setw(width) << std::setprecision(decimals) << value << ' ';
}

void Field(std::ostream& out, int value, int width)
{
    out << std::setw(width) << value << ' ';
}

void Total(std::ostream& out, const char* label, double value)
{
    out << label << std::setw(9) << std::setprecision(3) << value << std::endl;
}

}  // namespace

// Writes the solution report: banner, case name and header lines, one block
// per bus (voltage, load and generation in MW/Mvar, then the flow into each
// branch), the totals and the production cost. Prints what the network
// holds; branch lines whose flows were never computed are left out and
// missing header lines print empty. Restores the format flags; the precision
// stays 3. A network without buses writes nothing and fails (NoBuses.h).
bool Net::PrintFlows(std::ostream& out)
{
    if (RefusedWithoutBuses(*this, "PrintFlows"))
        return false;
    const std::ios_base::fmtflags saved = out.flags();
    out.setf(std::ios_base::right, std::ios_base::adjustfield);
    out.setf(std::ios_base::fixed, std::ios_base::floatfield);

    Line(out, Rule);
    Line(out, "                                  Solution Output                              ");
    Line(out, Rule);
    Line(out, "");
    Line(out, "Input data file: " + NetName_);
    Line(out, "");
    for (std::size_t line = 0; line < 3; ++line)
        Line(out, HeaderLine(Com_, line));
    Line(out, "");
    Line(out, "From   Volt.     Volt.     Mw        Mvar      Mw        Mvar     ");
    Line(out, "Bus    Mag.      Angle     Load      Load      Gen.      Gen.     ");
    Line(out, "------ --------- --------- --------- --------- --------- ---------");
    Line(out, "To     Mw        Mvar     ");
    Line(out, "Bus    Flow      Flow     ");
    Line(out, "------ --------- ---------");

    for (int i = 0; i < static_cast<int>(Buses_.size()); ++i) {
        Bus& bus = Buses_[i];
        Line(out, "");
        const std::complex<double> load = bus.SumLoads() * PBase_;
        const std::complex<double> gen = bus.GenSum * PBase_;
        Field(out, bus.I(), 6);
        Field(out, bus.V.real(), 9, 5);
        Field(out, RadToDeg(bus.V.imag()), 9, 5);
        Field(out, load.real(), 9, 2);
        Field(out, load.imag(), 9, 2);
        Field(out, gen.real(), 9, 2);
        Field(out, gen.imag(), 9, 2);
        out << std::endl;
        const std::size_t lines = std::min(bus.BranchPtrs.size(), bus.Flows.size());
        for (std::size_t j = 0; j < lines; ++j) {
            const Branch* branch = bus.BranchPtrs[j];
            const std::complex<double> flow = bus.Flows[j] * PBase_;
            Field(out, std::abs(branch->FromIndex == i ? branch->J() : branch->I()), 6);
            Field(out, flow.real(), 9, 2);
            Field(out, flow.imag(), 9, 2);
            out << std::endl;
        }
    }

    Line(out, "");
    Line(out, "");
    Total(out, "Mw gen                 = ", PBase_ * TotGen_.real());
    Total(out, "Mvar gen               = ", PBase_ * TotGen_.imag());
    Total(out, "Mw load                = ", PBase_ * TotLoad_.real());
    Total(out, "Mvar load              = ", PBase_ * TotLoad_.imag());
    Total(out, "Total I2R Mw losses    = ", std::abs(PBase_ * TotalLoss_.real()));
    Total(out, "Total I2X Mvar losses  = ", std::abs(PBase_ * TotalLoss_.imag()));
    out << "Generation Cost        = " << ProdCost() << std::endl;
    Line(out, Rule);
    Line(out, "                                    End of Output                              ");
    Line(out, Rule);
    out.flags(saved);
    return true;
}
