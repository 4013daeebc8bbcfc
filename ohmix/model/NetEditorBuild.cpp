// The network built on records owned by the editor's items.

#include "Net.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include <QDate>
#include <QTime>

#include <rawcase/PTICaseBase.h>
#include <rawcase/PTIReadBack.h>

#include "NetBuildReports.h"

namespace {

// "0\t<base>/\t<MM.dd.yyyy>\t<h:m:s ap>", the base in the shortest form that
// reads back as the same double (100.0 gives "100", 1234.567 stays whole).
std::string EditorCaseLine(double base)
{
    char text[32];
    const std::string baseText(text, std::to_chars(text, text + sizeof text, base).ptr);
    std::ostringstream line;
    line << 0 << '\t' << baseText << "/\t"
         << QDate::currentDate().toString("MM.dd.yyyy").toStdString() << '\t'
         << QTime::currentTime().toString("h:m:s ap").toStdString();
    return line.str();
}

// Each record's refusal by its reader, read back from the line it is written
// as (PTIReadBackRefusal), handed to refuse; false when any was refused.
template <class Record, class Refuse>
bool ReadBack(const std::vector<Record*>& records, const Refuse& refuse)
{
    bool readable = true;
    for (const Record* record : records) {
        const std::string refusal = PTIReadBackRefusal(*record);
        if (!refusal.empty()) {
            refuse(refusal);
            readable = false;
        }
    }
    return readable;
}

} // namespace

// The editor's records reach a raw case by its writers (the exports,
// SSNetPrint): a record its reader would refuse there (a bus numbered below
// 1 or of a type outside 1 to 4, a real that is not finite) refuses the
// network, each with the reader's text. Loads are written as their buses'
// PL and QL.
bool Net::RecordsReadBack(const std::vector<PTIBus*>& buses,
                          const std::vector<PTIGenerator*>& gens,
                          const std::vector<PTIBranch*>& branches,
                          const std::vector<PTITransformer*>& transformers,
                          const std::vector<PTISwitchedShunt*>& shunts)
{
    std::vector<PTIBranch*> transformerBranches;
    std::vector<PTITransformerAdjustment*> adjustments;
    for (PTITransformer* transformer : transformers) {
        transformerBranches.push_back(&transformer->BranchPart());
        adjustments.push_back(&transformer->AdjustmentPart());
    }
    const auto refuse = [this](const std::string& refusal) { Fail(refusal); };
    // Every record is looked at, so that each refusal is named.
    const bool readable[] = {ReadBack(buses, refuse), ReadBack(gens, refuse),
                             ReadBack(branches, refuse), ReadBack(transformerBranches, refuse),
                             ReadBack(adjustments, refuse), ReadBack(shunts, refuse)};
    return std::all_of(std::begin(readable), std::end(readable), [](bool each) { return each; });
}

bool Net::ReadPTI(const std::vector<PTIBus*>& buses, const std::vector<PTILoad*>& loads,
                  const std::vector<PTIGenerator*>& gens, const std::vector<PTIBranch*>& branches,
                  const std::vector<PTITransformer*>& transformers,
                  const std::vector<PTISwitchedShunt*>& shunts, double base)
{
    ClearTopology();
    // The records may have changed and the buses may take other indices: an
    // admittance matrix of an earlier build is never kept.
    GBMade = false;
    ErrorMessage.clear();
    CopySolverSettings();
    // The title names the base the network is built on, so that an exported
    // case solves as the drawing does.
    Com = {EditorCaseLine(base), "KAVRIN generated", " "};
    PBase = base;
    if (!CheckBase(PTIBaseProblem(base)))
        return false;
    if (!RecordsReadBack(buses, gens, branches, transformers, shunts))
        return false;

    OrderBuses(buses);
    // A later load with the same key replaces the earlier one.
    for (PTILoad* load : loads) {
        load->BusIndex = FindBusIndex(load->GetBus());
        if (load->BusIndex < 0) {
            ReportUnknownBus(load->GetBus(), "load");
            continue;
        }
        LoadMap[BusIdKey(load->BusIndex, load->GetID())] = load;
    }
    EnterGenerators(gens);
    for (PTIBranch* branch : branches)
        EnterBranch(branch, *branch, "branch", "Duplicate Branch found.");
    for (PTITransformer* transformer : transformers)
        EnterBranch(transformer, transformer->BranchPart(), "transformer",
                    "Duplicate transformer data");
    EnterShunts(shunts);
    FinishBuild();
    return Valid;
}
