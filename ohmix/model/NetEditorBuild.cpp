// The network built on records owned by the editor's items.

#include "Net.h"

#include <charconv>
#include <sstream>

#include <QDate>
#include <QTime>

#include <rawcase/PTICaseBase.h>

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

} // namespace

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
    // A bus numbered 0 has no raw line: the network could not be written.
    for (const PTIBus* bus : buses) {
        if (bus->I() == 0) {
            Fail("Invalid bus number: 0");
            return false;
        }
    }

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
