// Solution report, raw case output and production cost.

#include "Net.h"

#include "ConsoleOutput.h"
#include "ElementRawOutput.h"

#include <rawcase/PTIReadBack.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

const char* const Rule =
    "===============================================================================\n";

// One report line from a printf format, however wide its numbers grow.
template <typename... Args>
std::string Line(const char* format, Args... args)
{
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, args...);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Header line i of the case, or an empty line when the network holds fewer.
std::string HeaderLine(const std::vector<std::string>& com, std::size_t i)
{
    return (i < com.size() ? com[i] : std::string()) + "\n";
}

// A raw case as its lines are written, with the first refusal by a record's
// reader of the line the record is written as.
struct RawCaseText {
    std::ostringstream lines;
    std::string refusal;

    void line(const std::string& text) { lines << text; }

    // The element's raw line (ElementRawOutput.h, or the record's own
    // writer) and a line end; record is the PTI23 record the line is read
    // back as (none for an element of another class, which writes nothing).
    template <class Element, class Record>
    void record(const Element& element, const Record* record)
    {
        const std::string written = PTIWritten(element);
        if (record && refusal.empty())
            refusal = PTIWrittenRefusal<Record>(written);
        lines << written << "\n";
    }
};

// The branch record a branch is written as: its own, or a transformer's.
const PTIBranch* BranchRecordOf(const Branch& branch)
{
    if (const auto* transformer = dynamic_cast<const PTITransformer*>(&branch))
        return &transformer->BranchPart();
    return dynamic_cast<const PTIBranch*>(&branch);
}

} // namespace

// Writes the power-flow report "Solution Output" to os (through ConsoleOut,
// line by line) after LineFlows: per bus (swing first, then ascending number)
// its voltage (per unit, degrees), load and generation (MW, Mvar), and the
// MW and Mvar sent into each in-service branch; then the network totals, the
// losses (absolute values) and the generation cost. Returns true.
bool Net::PrintFlows(std::ostream& os)
{
    LineFlows();
    const auto out = [&os](const std::string& text) { ConsoleOut(text, os); };

    out(Rule);
    out("                                  Solution Output                              \n");
    out(Rule);
    out(" \n");
    out("Input data file: " + NetName + "\n");
    out(" \n");
    for (std::size_t i = 0; i < 3; ++i)
        out(HeaderLine(Com, i));
    out(" \n");
    out("From   Volt.     Volt.     Mw        Mvar      Mw        Mvar     \n");
    out("Bus    Mag.      Angle     Load      Load      Gen.      Gen.     \n");
    out("------ --------- --------- --------- --------- --------- ---------\n");
    out("To     Mw        Mvar     \n");
    out("Bus    Flow      Flow     \n");
    out("------ --------- ---------\n");

    for (int i = 0; i < static_cast<int>(Buses.size()); ++i) {
        const Bus* bus = Buses[i];
        out(" \n");
        out(Line("%6d %9.5f %9.5f %9.2f %9.2f %9.2f %9.2f \n", bus->GetNumber(), bus->VoltMag,
                 RadToDeg(bus->VoltAngle), bus->LoadSum.real() * PBase,
                 bus->LoadSum.imag() * PBase, bus->GenSum.real() * PBase,
                 bus->GenSum.imag() * PBase));
        for (std::size_t j = 0; j < bus->Branches.size(); ++j) {
            const Branch* branch = bus->Branches[j];
            if (branch->GetStatus() == 0)
                continue;
            const int farBus =
                i == branch->FromIndex ? branch->GetToBus() : branch->GetFromBus();
            out(Line("%6d %9.2f %9.2f \n", farBus, bus->Flows[j].real() * PBase,
                     bus->Flows[j].imag() * PBase));
        }
    }
    out(" \n");
    out(" \n");
    out(Line("Mw gen                 = %9.3f\n", TotGen.real() * PBase));
    out(Line("Mvar gen               = %9.3f\n", TotGen.imag() * PBase));
    out(Line("Mw load                = %9.3f\n", TotLoad.real() * PBase));
    out(Line("Mvar load              = %9.3f\n", TotLoad.imag() * PBase));
    out(Line("Total I2R Mw losses    = %9.3f\n", std::fabs(TotalLoss.real() * PBase)));
    out(Line("Total I2X Mvar losses  = %9.3f\n", std::fabs(TotalLoss.imag() * PBase)));
    std::ostringstream cost;
    cost.setf(std::ios::fixed, std::ios::floatfield);
    cost.precision(6);
    cost << ProdCost();
    out("Generation Cost        = " + cost.str() + "\n");
    out(Rule);
    out("                                    End of Output                              \n");
    out(Rule);
    return true;
}

// Writes the network as a PTI version 23 raw case to os (one ConsoleOut call
// with the whole text): header lines, then buses (index order), generators,
// branches, transformer adjustments (key order), area interchange,
// two-terminal DC and switched shunt records, each section closed by its
// end line. Records are written as they stand (the buses' PL and QL are not
// recomputed from the loads). Each record's line is read back by its reader
// first: the first it refuses leaves os untouched, its text in *refusal,
// and the result false; true otherwise.
bool Net::PrintRaw(std::ostream& os, std::string* refusal)
{
    RawCaseText text;
    for (std::size_t i = 0; i < 3; ++i)
        text.line(HeaderLine(Com, i));
    for (const Bus* bus : Buses)
        text.record(*bus, dynamic_cast<const PTIBus*>(bus));
    text.line("0 / END OF BUS DATA, BEGIN GENERATOR DATA\n");
    for (const auto& entry : GenMap)
        text.record(*entry.second, dynamic_cast<const PTIGenerator*>(entry.second));
    text.line("0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n");
    for (const auto& entry : BranchMap)
        text.record(*entry.second, BranchRecordOf(*entry.second));
    text.line("0 / END OF BRANCH DATA, BEGIN TRANSFORMER ADJUSTMENT DATA\n");
    for (const auto& entry : BranchMap) {
        // Only a transformer accepts its own ratio back.
        Branch* branch = entry.second;
        if (branch->SetRatio(branch->GetRatio())) {
            const auto& transformer = static_cast<const PTITransformer&>(*branch);
            text.record(transformer, &transformer.AdjustmentPart());
        }
    }
    text.line("0 / END OF TRANSFORMER ADJUSTMENT DATA, BEGIN AREA DATA\n");
    for (const PTIAreaInterchange& area : AreaRecords)
        text.record(area, &area);
    text.line("0 / END OF AREA DATA, BEGIN TWO-TERMINAL DC DATA\n");
    for (const PTITwoTerminalDC& dc : DCRecords)
        text.record(dc, &dc);
    text.line("0 / END OF TWO-TERMINAL DC DATA, BEGIN SWITCHED SHUNT DATA\n");
    for (const auto& entry : ShuntMap)
        text.record(*entry.second, dynamic_cast<const PTISwitchedShunt*>(entry.second));
    text.line("0 / END OF SWITCHED SHUNT DATA\n");
    if (!text.refusal.empty()) {
        if (refusal)
            *refusal = text.refusal;
        return false;
    }
    ConsoleOut(text.lines.str(), os);
    return true;
}

// Production cost: the sum over GenMap of each generator's cost curve at its
// active output in MW (0 MW out of service, which still adds the constant
// term). Stored in ProductionCost and returned.
double Net::ProdCost()
{
    ProductionCost = 0.0;
    for (const auto& entry : GenMap) {
        const Generator* gen = entry.second;
        const double p = gen->GetOutput(PBase).real();
        ProductionCost += gen->Cost.Evaluate(PBase * p);
    }
    return ProductionCost;
}
