#include <flowcore/Net.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include <rawcase/PTIBusFields.h>
#include <rawcase/PTICaseBase.h>
#include <rawcase/PTIError.h>

#include "NetInternals.h"
#include "PowerBase.h"

#include <BusTypeCheck.h>
#include <BusTypes.h>

namespace {

// A bus number's internal index, -1 when there is no such bus.
using IndexOfBus = std::function<int(int)>;

bool BusNumberLess(const PTIBus& a, const PTIBus& b)
{
    return a.I() < b.I();
}

bool GenBusLess(const Generator& a, const Generator& b)
{
    return a.BusIndex < b.BusIndex;
}

// A record left out for a bus the network lacks; one at a line (above 0) of
// the raw case being read is named by the case and the line.
void ReportUnknownBus(int busNumber, const std::string& record, long line)
{
    const std::string message =
        "Unknown bus " + std::to_string(busNumber) + " in " + record + " record skipped.";
    const PTICaseScope* scope = PTICaseScope::current();
    NetError(__FILE__, __LINE__, scope && line > 0 ? scope->placed(message, line) : " " + message);
}

// Reports why a case is refused; in a raw case being read the message names
// the case (and the line the case scope is at).
void Refuse(const std::string& message)
{
    const PTICaseScope* scope = PTICaseScope::current();
    NetError(__FILE__, __LINE__, scope ? scope->placed(message) : " " + message);
}

// Reports a base that cannot divide the powers (a case being read has had
// its line 1 refused already); true when the base can.
bool BaseUsable(double base)
{
    char text[32];
    const std::string written(text, std::to_chars(text, text + sizeof text, base).ptr);
    const std::string refusal = PTIBaseProblem(base, written);
    if (refusal.empty())
        return true;
    Refuse(refusal);
    return false;
}

// Reports every bus record whose type is not 1 to 4; true when there is none.
bool BusTypesKnown(const std::vector<PTIBus>& buses)
{
    bool known = true;
    for (const PTIBus& bus : buses) {
        if (KnownBusType(bus.IDE()))
            continue;
        Refuse(UnknownBusType(bus.IDE(), bus.I()));
        known = false;
    }
    return known;
}

// Reports every bus record numbered below 1, which a raw case refuses at its
// line (PTIBusNumberValid) and a host's own records may hold; true when there
// is none.
bool BusNumbersValid(const std::vector<PTIBus>& buses)
{
    bool valid = true;
    for (const PTIBus& bus : buses) {
        if (PTIBusNumberValid(bus.I()))
            continue;
        Refuse("Invalid bus number: " + std::to_string(bus.I()));
        valid = false;
    }
    return valid;
}

// Reports every bus number that two records of the sorted bus records share;
// true when there is none.
bool BusNumbersUnique(const std::vector<PTIBus>& buses)
{
    bool unique = true;
    for (std::size_t r = 1; r < buses.size(); ++r) {
        // Numbers below 1 are refused beside this check: they are compared
        // as they stand (the magnitude of INT_MIN is no int).
        if (buses[r].I() != buses[r - 1].I())
            continue;
        Refuse("Duplicate bus number " + std::to_string(buses[r].I()) + ".");
        unique = false;
    }
    return unique;
}

// Reports every branch that cannot be solved: one from a bus to itself and
// one of zero impedance (R and X both 0, an infinite admittance); true when
// there is none.
bool BranchesSolvable(const std::vector<PTIBranch>& branches)
{
    const auto refuse = [](const PTIBranch& branch, const char* reason) {
        Refuse("Branch " + std::to_string(branch.I()) + " - " + std::to_string(branch.J()) + " "
               + branch.CKT() + reason);
    };
    bool solvable = true;
    for (const PTIBranch& branch : branches) {
        if (std::abs(branch.I()) == std::abs(branch.J())) {
            refuse(branch, " joins a bus to itself.");
            solvable = false;
        } else if (branch.R() == 0.0 && branch.X() == 0.0) {
            refuse(branch, " has zero impedance.");
            solvable = false;
        }
    }
    return solvable;
}

// The swing bus's number, that of the first swing record in the records'
// order; -1 when there is none.
int SwingNumber(const std::vector<PTIBus>& buses)
{
    const auto first = std::find_if(buses.begin(), buses.end(),
                                    [](const PTIBus& bus) { return bus.IDE() == BusType::Swing; });
    // A number below 1 refuses the case before the swing bus counts.
    return first == buses.end() ? -1 : first->I();
}

void SortByBusNumber(std::vector<PTIBus>& buses)
{
    // Raw files mostly list their buses in order already.
    if (!std::is_sorted(buses.begin(), buses.end(), BusNumberLess))
        std::stable_sort(buses.begin(), buses.end(), BusNumberLess);
}

// Reports whatever keeps the sorted records from making a network on base;
// true when nothing does.
bool Buildable(double base, const std::vector<PTIBus>& buses, const std::vector<PTIBranch>& branches,
               int swingNumber)
{
    // These checks report everything they find before the build is refused.
    const bool usable = BaseUsable(base);
    const bool known = BusTypesKnown(buses);
    const bool valid = BusNumbersValid(buses);
    const bool unique = BusNumbersUnique(buses);
    if (!BranchesSolvable(branches) || !unique || !valid || !known || !usable)
        return false;
    if (swingNumber < 0) {
        Refuse("No reference bus found.");
        return false;
    }
    return true;
}

// Internal numbering: the swing bus is 0, the others 1, 2, ... in the sorted
// records' order. Both maps grow at their ends, but for the swing bus's
// index. Merging a second swing bus into the first would join two buses of
// the network, so a later swing record is reported and numbered as any other.
// Returns the swing bus's record.
int NumberBuses(const std::vector<PTIBus>& buses, int swingNumber, std::map<int, int>& int2glob,
                std::map<int, int>& glob2int)
{
    int swingRecord = -1;
    int k = 0;
    for (std::size_t r = 0; r < buses.size(); ++r) {
        const int number = std::abs(buses[r].I());
        if (number == swingNumber) {
            int2glob[0] = number;
            glob2int.insert_or_assign(glob2int.end(), number, 0);
            swingRecord = static_cast<int>(r);
        } else {
            if (buses[r].IDE() == BusType::Swing)
                NetError(__FILE__, __LINE__, " More than one reference bus found.");
            ++k;
            int2glob.insert_or_assign(int2glob.end(), k, number);
            glob2int.insert_or_assign(glob2int.end(), number, k);
        }
    }
    return swingRecord;
}

// The network's buses in their internal order: the swing record's first.
std::vector<Bus> SwingFirst(const std::vector<PTIBus>& records, int swingRecord, const IndexOfBus& indexOf,
                            double base)
{
    std::vector<Bus> buses;
    buses.reserve(records.size());
    const auto add = [&](const PTIBus& record) {
        Bus& bus = buses.emplace_back(record);
        bus.MVABase = base;
        bus.Index = indexOf(record.I());
    };
    add(records[swingRecord]);
    for (std::size_t r = 0; r < records.size(); ++r)
        if (static_cast<int>(r) != swingRecord)
            add(records[r]);
    return buses;
}

void AddShunts(std::vector<PTISwitchedShunt>& shunts, const IndexOfBus& indexOf, std::vector<Bus>& buses,
               const std::vector<long>& lines)
{
    for (std::size_t k = 0; k < shunts.size(); ++k) {
        PTISwitchedShunt& shunt = shunts[k];
        const int index = indexOf(shunt.I());
        if (index < 0) {
            ReportUnknownBus(shunt.I(), "switched shunt", PTILineOf(lines, k));
            continue;
        }
        buses[index].AddShunt(&shunt);
    }
}

// Raw version 23 carries the load on the bus record: one Load per loaded bus,
// identified by the bus name.
std::vector<Load> BusLoads(const std::vector<Bus>& buses, double base)
{
    std::vector<Load> loads;
    loads.reserve(buses.size() + 16);
    for (const Bus& bus : buses) {
        if (bus.PL() == 0.0 && bus.QL() == 0.0)
            continue;
        PTILoad record;
        record.I() = bus.I();
        record.ID() = bus.NAME();
        record.PL() = bus.PL();
        record.QL() = bus.QL();
        record.AREA() = bus.AREA();
        record.ZONE() = bus.ZONE();
        Load& load = loads.emplace_back(record);
        load.MVABase = base;
        load.PerUnit();
        load.BusIndex = bus.Index;
    }
    return loads;
}

// The generators of known buses, grouped by bus in record order.
std::vector<Generator> KnownGenerators(const std::vector<PTIGenerator>& records, const IndexOfBus& indexOf,
                                       double base, const std::vector<long>& lines)
{
    std::vector<Generator> gens;
    gens.reserve(records.size() + 16);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const PTIGenerator& record = records[k];
        const int index = indexOf(record.I());
        if (index < 0) {
            ReportUnknownBus(record.I(), "generator", PTILineOf(lines, k));
            continue;
        }
        Generator& gen = gens.emplace_back(record);
        gen.MVABase = base;
        gen.BusIndex = index;
        if (record.PB() == record.PT())
            gen.Dispatchable = false;
        gen.PerUnit();
    }
    if (!std::is_sorted(gens.begin(), gens.end(), GenBusLess))
        std::stable_sort(gens.begin(), gens.end(), GenBusLess);
    return gens;
}

// The branches between known buses, in record order.
std::vector<Branch> KnownBranches(const std::vector<PTIBranch>& records, const IndexOfBus& indexOf,
                                  const std::vector<long>& lines)
{
    std::vector<Branch> branches;
    branches.reserve(records.size() + 16);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const PTIBranch& record = records[k];
        const int from = indexOf(record.I());
        const int to = indexOf(record.J());
        if (from < 0 || to < 0) {
            ReportUnknownBus(from < 0 ? record.I() : record.J(), "branch", PTILineOf(lines, k));
            continue;
        }
        Branch& branch = branches.emplace_back(record);
        branch.FromIndex = from;
        branch.ToIndex = to;
    }
    return branches;
}

// Each phase shifter takes its angle and series admittance from its branch:
// a transformer, or a phase shifter of unity ratio written as RATIO 0.
void ShifterAngles(const std::vector<Branch>& branches, const std::vector<PTITransformerAdjustment>& shifters,
                     std::vector<double>& angles, std::vector<std::complex<double>>& admittances)
{
    for (const Branch& branch : branches) {
        if (branch.RATIO() == 0.0 && branch.ANGLE() == 0.0)
            continue;
        for (std::size_t m = 0; m < shifters.size(); ++m) {
            const PTITransformerAdjustment& ps = shifters[m];
            // A negative number marks the metered end; the bus is the same.
            if (std::abs(ps.I()) == std::abs(branch.I()) && std::abs(ps.J()) == std::abs(branch.J()) &&
                ps.CKT() == branch.CKT()) {
                angles[m] = DegToRad(branch.ANGLE());
                admittances[m] = 1.0 / std::complex<double>(branch.R(), branch.X());
            }
        }
    }
}

// Every pointer goes into a vector that is complete by now; each bus's branch
// lists get their room first. Then each bus sums its loads and generation and
// turns per unit.
void Wire(std::vector<Bus>& buses, std::vector<Generator>& gens, std::vector<Load>& loads,
          std::vector<Branch>& branches)
{
    std::vector<std::size_t> busBranches(buses.size(), 0);
    for (const Branch& branch : branches) {
        ++busBranches[branch.FromIndex];
        ++busBranches[branch.ToIndex];
    }
    for (std::size_t b = 0; b < buses.size(); ++b) {
        buses[b].BranchPtrs.reserve(busBranches[b]);
        buses[b].Neighbours.reserve(busBranches[b]);
    }
    for (Generator& gen : gens)
        buses[gen.BusIndex].AddGen(&gen);
    for (Load& load : loads)
        buses[load.BusIndex].AddLoad(&load);
    for (Branch& branch : branches) {
        buses[branch.FromIndex].AddBranch(&branch);
        buses[branch.ToIndex].AddBranch(&branch);
        buses[branch.FromIndex].AddNeighbour(branch.ToIndex);
        buses[branch.ToIndex].AddNeighbour(branch.FromIndex);
    }
    for (Bus& bus : buses) {
        bus.SumLoads();
        bus.SumGens();
    }
    for (Bus& bus : buses)
        bus.PerUnit();
}

}  // namespace

// Builds the network from raw records: buses numbered swing bus first (the
// first swing record in the caller's order; a later one is reported and
// stays a bus of its own), then by bus number; one load per bus carrying load;
// generators grouped by bus; branches in record order; everything per unit of
// base (MVA). Ends with G, B, the mismatches and the Jacobian. A base that is
// not a finite number above 0 (or whose reciprocal is not finite), a bus type
// outside 1 to 4, a bus numbered below 1, a case without a swing bus, with two
// buses of one number, or with a branch from a bus to itself or of zero
// impedance is reported and leaves the network without buses (false).
bool Net::ReadPTI(std::vector<PTIBus>& buses, std::vector<PTIGenerator>& gens,
                  std::vector<PTIBranch>& branches, std::vector<PTISwitchedShunt>& shunts,
                  std::vector<PTITransformerAdjustment>& adjustments, double base)
{
    // A second build starts from nothing: no stale buses, numbers or shifters.
    Buses_.clear();
    Gens_.clear();
    Loads_.clear();
    Branches_.clear();
    Int2GlobBNum_.clear();
    Glob2IntBNum_.clear();
    PhaseShifters_.clear();
    PSAngles_.clear();
    PSAdmittances_.clear();
    // Shunt pointers point into the network's own records, never the caller's.
    if (&shunts != &PTIShunts_)
        PTIShunts_ = shunts;

    Defaults();
    PBase_ = base;
    // The swing bus is taken in the caller's order, before the sort.
    const int swingNumber = SwingNumber(buses);
    SortByBusNumber(buses);
    if (!Buildable(base, buses, branches, swingNumber))
        return false;

    const int swingRecord = NumberBuses(buses, swingNumber, Int2GlobBNum_, Glob2IntBNum_);
    const IndexOfBus indexOf = [this](int busNumber) { return BusIndexOf(busNumber); };
    Buses_ = SwingFirst(buses, swingRecord, indexOf, PBase_);
    Swing_ = Buses_.front().Index;
    const PTIRecordLines& lines = Internals_->recordLines;
    AddShunts(PTIShunts_, indexOf, Buses_, lines.shunts());
    PhaseShifters_ = adjustments;
    PSAngles_.assign(adjustments.size(), 0.0);
    PSAdmittances_.assign(adjustments.size(), {0.0, 0.0});
    Loads_ = BusLoads(Buses_, PBase_);
    Gens_ = KnownGenerators(gens, indexOf, PBase_, lines.gens());
    Branches_ = KnownBranches(branches, indexOf, lines.branches());
    ShifterAngles(Branches_, PhaseShifters_, PSAngles_, PSAdmittances_);
    Wire(Buses_, Gens_, Loads_, Branches_);

    MakeGB();
    MakeJac();  // DelPQ first
    return true;
}
