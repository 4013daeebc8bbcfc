// Steps shared by the two network builders: settings, bus order, entering
// elements into the keyed maps, attaching them to their buses and the sums.

#include "Net.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <rawcase/PTIError.h>

#include "NetBuildReports.h"
#include "NetSettings.h"

#include <BusTypes.h>

namespace {

// "Branch from bus 1 to bus 2 (circuit '1 ')", kind capitalised.
std::string BranchName(const Branch& branch, const char* kind)
{
    std::string name = std::string(kind) + " from bus " + std::to_string(branch.GetFromBus())
                       + " to bus " + std::to_string(branch.GetToBus()) + " (circuit "
                       + branch.GetCircuit() + ")";
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// "Multiple slack buses found." naming the later slack bus and the first.
std::string SecondSwingBus(const Bus& later, const Bus& first)
{
    return "Multiple slack buses found. Bus " + std::to_string(later.GetNumber())
           + " is a slack bus as well as bus " + std::to_string(first.GetNumber()) + ".";
}

} // namespace

int Net::FindBusIndex(int busNumber) const
{
    const auto found = Glob2IntBNum.find(busNumber);
    return found == Glob2IntBNum.end() ? -1 : found->second;
}

void Net::CopySolverSettings()
{
    NRMaxIter = GlobalNetSettings.NRMaxIter;
    GSMaxIter = GlobalNetSettings.GSMaxIter;
    NRMaxPMis = GlobalNetSettings.NRMaxPMis;
    NRMaxQMis = GlobalNetSettings.NRMaxQMis;
    GSMaxPMis = GlobalNetSettings.GSMaxPMis;
    GSMaxQMis = GlobalNetSettings.GSMaxQMis;
}

void Net::ClearTopology()
{
    Buses.clear();
    ShuntMap.clear();
    LoadMap.clear();
    GenMap.clear();
    BranchMap.clear();
    Glob2IntBNum.clear();
    NumPQ = 0;
}

void Net::Empty()
{
    ClearTopology();
    GBMade = false;
    Loaded = false;
    Valid = false;
    // Nothing is refused: there is nothing to build on.
    ErrorMessage.clear();
}

void Net::DeleteTransformers()
{
    for (PTITransformer* transformer : Transformers)
        delete transformer;
    Transformers.clear();
}

void Net::Fail(const std::string& message, long line)
{
    const std::string text = PTIPlaced(message, line, message);
    if (ErrorMessage.empty())
        ErrorMessage = text;
    else
        ReportBuild(text + "\n");
    Valid = false;
}

bool Net::CheckBase(const std::string& problem)
{
    if (problem.empty())
        return true;
    Fail(problem);
    return false;
}

// Bus pass: buses in the given order take the network's base and their
// working state from the record; the first type-3 bus moves to index 0 (the
// bus it displaces takes its place), the rest are sorted by bus number.
void Net::OrderBuses(const std::vector<PTIBus*>& buses, const std::vector<long>& lines)
{
    int swing = -1;
    Buses.reserve(buses.size());
    for (PTIBus* bus : buses) {
        const int j = static_cast<int>(Buses.size());
        Buses.push_back(bus);
        bus->BaseMVA = PBase;
        bus->Type = bus->IDE();
        bus->VoltMag = bus->VM();
        bus->VoltAngle = DegToRad(bus->VA());
        bus->Index = j;
        if (bus->IDE() == BusType::Load)
            ++NumPQ;
        if (bus->Type == BusType::Swing) {
            if (swing < 0)
                swing = j;
            else
                ReportPlaced(SecondSwingBus(*bus, *buses[swing]), PTILineOf(lines, j));
        }
    }
    if (swing < 0)
        ReportPlaced("No swing bus found");
    if (Buses.empty())
        return;
    if (swing > 0)
        std::swap(Buses[0], Buses[swing]);
    Buses[0]->Index = 0;
    Glob2IntBNum[Buses[0]->GetNumber()] = 0;
    if (!std::is_sorted(Buses.begin() + 1, Buses.end(), BusNumberLess))
        std::stable_sort(Buses.begin() + 1, Buses.end(), BusNumberLess);
    // Ascending numbers: each goes at the end unless it is the swing bus's.
    for (int k = 1; k < static_cast<int>(Buses.size()); ++k) {
        Buses[k]->Index = k;
        Glob2IntBNum.insert_or_assign(Glob2IntBNum.end(), Buses[k]->GetNumber(), k);
    }
}

void Net::EnterGenerators(const std::vector<PTIGenerator*>& gens, const std::vector<long>& lines)
{
    for (std::size_t k = 0; k < gens.size(); ++k) {
        PTIGenerator* gen = gens[k];
        gen->BusIndex = FindBusIndex(gen->GetBus());
        if (gen->BusIndex < 0) {
            ReportUnknownBus(gen->GetBus(), "generator", PTILineOf(lines, k));
            continue;
        }
        if (!GenMap.emplace(BusIdKey(gen->BusIndex, gen->GetID()), gen).second)
            ReportPlaced("Duplicate Generator found.", PTILineOf(lines, k));
    }
}

// Enters the branch under ((from index, to index), circuit). A branch with an
// unknown end bus or a taken key is reported and left out with indices -1.
// One that no solution can hold, from a bus to itself or of zero impedance
// (record R and X both 0), is left out too and refuses the whole network.
void Net::EnterBranch(Branch* branch, const PTIBranchFields& record, const char* kind,
                      const char* duplicateMessage, long line)
{
    const int from = FindBusIndex(branch->GetFromBus());
    const int to = FindBusIndex(branch->GetToBus());
    branch->FromIndex = -1;
    branch->ToIndex = -1;
    if (from < 0 || to < 0) {
        ReportUnknownBus(from < 0 ? branch->GetFromBus() : branch->GetToBus(), kind, line);
        return;
    }
    if (from == to) {
        Fail(BranchName(*branch, kind) + " joins a bus to itself", line);
        return;
    }
    if (record.R() == 0.0 && record.X() == 0.0) {
        Fail(BranchName(*branch, kind) + " has zero impedance", line);
        return;
    }
    if (!BranchMap.emplace(BranchKey({from, to}, branch->GetCircuit()), branch).second) {
        ReportPlaced(duplicateMessage, line);
        return;
    }
    branch->FromIndex = from;
    branch->ToIndex = to;
}

// Every shunt of a bus stands in the map, in the given order.
void Net::EnterShunts(const std::vector<PTISwitchedShunt*>& shunts, const std::vector<long>& lines)
{
    for (std::size_t k = 0; k < shunts.size(); ++k) {
        PTISwitchedShunt* shunt = shunts[k];
        shunt->BusIndex = FindBusIndex(shunt->GetBus());
        if (shunt->BusIndex < 0) {
            ReportUnknownBus(shunt->GetBus(), "switched shunt", PTILineOf(lines, k));
            continue;
        }
        ShuntMap.emplace(shunt->BusIndex, shunt);
        shunt->Susceptance = shunt->BINIT() / PBase;
    }
}

// Each bus's lists are sized to what it gets before they are filled, so
// each takes one allocation.
void Net::AttachElements()
{
    struct ListSizes {
        int Loads = 0, Gens = 0, Branches = 0, Shunts = 0;
    };
    std::vector<ListSizes> sizes(Buses.size());
    for (const auto& entry : LoadMap)
        ++sizes[entry.second->BusIndex].Loads;
    for (const auto& entry : GenMap)
        ++sizes[entry.second->BusIndex].Gens;
    for (const auto& entry : BranchMap) {
        ++sizes[entry.second->FromIndex].Branches;
        ++sizes[entry.second->ToIndex].Branches;
    }
    for (const auto& entry : ShuntMap)
        ++sizes[entry.second->BusIndex].Shunts;
    for (std::size_t k = 0; k < Buses.size(); ++k) {
        Bus* bus = Buses[k];
        bus->Loads.clear();
        bus->Gens.clear();
        bus->Branches.clear();
        bus->Neighbours.clear();
        bus->Shunts.clear();
        bus->Loads.reserve(sizes[k].Loads);
        bus->Gens.reserve(sizes[k].Gens);
        bus->Branches.reserve(sizes[k].Branches);
        bus->Neighbours.reserve(sizes[k].Branches);
        bus->Shunts.reserve(sizes[k].Shunts);
    }
    for (const auto& entry : LoadMap)
        Buses[entry.second->BusIndex]->Loads.push_back(entry.second);
    for (const auto& entry : GenMap)
        Buses[entry.second->BusIndex]->Gens.push_back(entry.second);
    for (const auto& entry : BranchMap) {
        Branch* branch = entry.second;
        Bus* from = Buses[branch->FromIndex];
        Bus* to = Buses[branch->ToIndex];
        from->Branches.push_back(branch);
        to->Branches.push_back(branch);
        from->Neighbours.push_back(to);
        to->Neighbours.push_back(from);
    }
    for (const auto& entry : ShuntMap)
        Buses[entry.second->BusIndex]->Shunts.push_back(entry.second);
}

void Net::SumElements()
{
    for (Bus* bus : Buses) {
        bus->LoadSum = 0.0;
        for (const Load* load : bus->Loads)
            bus->LoadSum += load->GetTotal(PBase);
        bus->GenSum = 0.0;
        for (const Generator* gen : bus->Gens)
            bus->GenSum += gen->GetOutput(PBase);
    }
}

void Net::FinishBuild()
{
    AttachElements();
    SumElements();
    MakeGB();
    GBMade = true;
    Loaded = true;
    Valid = ErrorMessage.empty();
}
