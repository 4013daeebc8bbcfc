#include <flowcore/Net.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <tuple>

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

// Reports what the build finds in the records: in a raw case being read
// named by the case and the record's line (line 0: the case alone), else
// with a leading blank.
void Report(const std::string& message, long line = 0)
{
    NetError(__FILE__, __LINE__, PTIPlaced(message, line, " " + message));
}

// A record left out for a bus the network lacks.
void ReportUnknownBus(int busNumber, const std::string& record, long line)
{
    Report("Unknown bus " + std::to_string(busNumber) + " in " + record + " record skipped.", line);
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
    Report(refusal);
    return false;
}

// The checks below name each record by its line in lines (the records'
// lines in their order; none for a host's own records).

// Reports every bus record whose type is not 1 to 4; true when there is none.
bool BusTypesKnown(const std::vector<PTIBus>& buses, const std::vector<long>& lines)
{
    bool known = true;
    for (std::size_t r = 0; r < buses.size(); ++r) {
        if (KnownBusType(buses[r].IDE()))
            continue;
        Report(UnknownBusType(buses[r].IDE(), buses[r].I()), PTILineOf(lines, r));
        known = false;
    }
    return known;
}

// Reports every bus record numbered below 1, at its line, which a raw case
// refuses at its line (PTIBusNumberValid) and a host's own records may hold;
// true when there is none.
bool BusNumbersValid(const std::vector<PTIBus>& buses, const std::vector<long>& lines)
{
    bool valid = true;
    for (std::size_t r = 0; r < buses.size(); ++r) {
        if (PTIBusNumberValid(buses[r].I()))
            continue;
        Report("Invalid bus number: " + std::to_string(buses[r].I()), PTILineOf(lines, r));
        valid = false;
    }
    return valid;
}

// Reports every bus number that two records of the sorted bus records share,
// at the later record (the sort is stable); true when there is none.
bool BusNumbersUnique(const std::vector<PTIBus>& buses, const std::vector<long>& lines)
{
    bool unique = true;
    for (std::size_t r = 1; r < buses.size(); ++r) {
        // Numbers below 1 are refused beside this check: they are compared
        // as they stand (the magnitude of INT_MIN is no int).
        if (buses[r].I() != buses[r - 1].I())
            continue;
        Report("Duplicate bus number " + std::to_string(buses[r].I()) + ".", PTILineOf(lines, r));
        unique = false;
    }
    return unique;
}

// Reports every branch that cannot be solved: one from a bus to itself and
// one of zero impedance (R and X both 0, an infinite admittance); true when
// there is none.
bool BranchesSolvable(const std::vector<PTIBranch>& branches, const std::vector<long>& lines)
{
    const auto refuse = [&](std::size_t k, const char* reason) {
        const PTIBranch& branch = branches[k];
        Report("Branch " + std::to_string(branch.I()) + " - " + std::to_string(branch.J()) + " "
                   + branch.CKT() + reason,
               PTILineOf(lines, k));
    };
    bool solvable = true;
    for (std::size_t k = 0; k < branches.size(); ++k) {
        const PTIBranch& branch = branches[k];
        if (std::abs(branch.I()) == std::abs(branch.J())) {
            refuse(k, " joins a bus to itself.");
            solvable = false;
        } else if (branch.R() == 0.0 && branch.X() == 0.0) {
            refuse(k, " has zero impedance.");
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

// Sorts the bus records by number; lines, one for each record (or none),
// moves with them.
void SortByBusNumber(std::vector<PTIBus>& buses, std::vector<long>& lines)
{
    // Raw files mostly list their buses in order already.
    if (std::is_sorted(buses.begin(), buses.end(), BusNumberLess))
        return;
    if (lines.size() != buses.size()) {
        std::stable_sort(buses.begin(), buses.end(), BusNumberLess);
        return;
    }
    std::vector<std::size_t> order(buses.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return BusNumberLess(buses[a], buses[b]); });
    std::vector<PTIBus> sorted;
    std::vector<long> sortedLines;
    sorted.reserve(buses.size());
    sortedLines.reserve(lines.size());
    for (const std::size_t r : order) {
        sorted.push_back(buses[r]);
        sortedLines.push_back(lines[r]);
    }
    buses = std::move(sorted);
    lines = std::move(sortedLines);
}

// Reports whatever keeps the sorted records from making a network on base;
// true when nothing does.
bool Buildable(double base, const std::vector<PTIBus>& buses, const std::vector<PTIBranch>& branches,
               int swingNumber, const PTIRecordLines& lines)
{
    // These checks report everything they find before the build is refused.
    const bool usable = BaseUsable(base);
    const bool known = BusTypesKnown(buses, lines.buses());
    const bool valid = BusNumbersValid(buses, lines.buses());
    const bool unique = BusNumbersUnique(buses, lines.buses());
    if (!BranchesSolvable(branches, lines.branches()) || !unique || !valid || !known || !usable)
        return false;
    if (swingNumber < 0) {
        Report("No reference bus found.");
        return false;
    }
    return true;
}

// Internal numbering: the swing bus is 0, the others 1, 2, ... in the sorted
// records' order. Both maps grow at their ends, but for the swing bus's
// index. Merging a second swing bus into the first would join two buses of
// the network, so a later swing record is reported (at its line in lines)
// and numbered as any other. Returns the swing bus's record.
int NumberBuses(const std::vector<PTIBus>& buses, int swingNumber, std::map<int, int>& int2glob,
                std::map<int, int>& glob2int, const std::vector<long>& lines)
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
                Report("More than one reference bus found. Bus " + std::to_string(number)
                           + " is a reference bus as well as bus " + std::to_string(swingNumber) + ".",
                       PTILineOf(lines, r));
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

// The generators of known buses, grouped by bus in record order. One that
// repeats the bus and identifier of an earlier one is reported and kept.
std::vector<Generator> KnownGenerators(const std::vector<PTIGenerator>& records, const IndexOfBus& indexOf,
                                       double base, const std::vector<long>& lines)
{
    std::vector<Generator> gens;
    gens.reserve(records.size() + 16);
    std::set<std::pair<int, std::string>> keys;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const PTIGenerator& record = records[k];
        const int index = indexOf(record.I());
        if (index < 0) {
            ReportUnknownBus(record.I(), "generator", PTILineOf(lines, k));
            continue;
        }
        if (!keys.emplace(index, record.ID()).second)
            Report("Duplicate Generator found.", PTILineOf(lines, k));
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

// The branches between known buses, in record order. One that repeats the
// from bus, to bus and circuit of an earlier one is reported and kept.
std::vector<Branch> KnownBranches(const std::vector<PTIBranch>& records, const IndexOfBus& indexOf,
                                  const std::vector<long>& lines)
{
    std::vector<Branch> branches;
    branches.reserve(records.size() + 16);
    std::set<std::tuple<int, int, std::string>> keys;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const PTIBranch& record = records[k];
        const int from = indexOf(record.I());
        const int to = indexOf(record.J());
        if (from < 0 || to < 0) {
            ReportUnknownBus(from < 0 ? record.I() : record.J(), "branch", PTILineOf(lines, k));
            continue;
        }
        if (!keys.emplace(from, to, record.CKT()).second)
            Report("Duplicate Branch found.", PTILineOf(lines, k));
        Branch& branch = branches.emplace_back(record);
        branch.FromIndex = from;
        branch.ToIndex = to;
    }
    return branches;
}

// Reports every adjustment that turns no branch: one at a bus the network
// lacks, or one that no branch of its buses and circuit has (turned, from
// ShifterBranches, below 0). Such a shifter never moves.
void ReportIdleShifters(const std::vector<PTITransformerAdjustment>& shifters, const std::vector<int>& turned,
                        const IndexOfBus& indexOf, const std::vector<long>& lines)
{
    for (std::size_t m = 0; m < shifters.size(); ++m) {
        const int from = std::abs(shifters[m].I());
        const int to = std::abs(shifters[m].J());
        if (indexOf(from) < 0 || indexOf(to) < 0)
            ReportUnknownBus(indexOf(from) < 0 ? from : to, "transformer adjustment", PTILineOf(lines, m));
        else if (turned[m] < 0)
            Report("TransformerAdjustment without Branch data", PTILineOf(lines, m));
    }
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
// impedance is reported and leaves the network without buses (false). A
// record at a bus the network lacks is reported and left out; a generator or
// branch repeating an earlier one and an adjustment that turns no branch are
// reported. Reports on a raw case being read name it and the record's line.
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
    PTIRecordLines& lines = Internals_->recordLines;
    SortByBusNumber(buses, lines.sections[0]);
    if (!Buildable(base, buses, branches, swingNumber, lines))
        return false;

    const int swingRecord = NumberBuses(buses, swingNumber, Int2GlobBNum_, Glob2IntBNum_, lines.buses());
    const IndexOfBus indexOf = [this](int busNumber) { return BusIndexOf(busNumber); };
    Buses_ = SwingFirst(buses, swingRecord, indexOf, PBase_);
    Swing_ = Buses_.front().Index;
    AddShunts(PTIShunts_, indexOf, Buses_, lines.shunts());
    PhaseShifters_ = adjustments;
    PSAngles_.assign(adjustments.size(), 0.0);
    PSAdmittances_.assign(adjustments.size(), {0.0, 0.0});
    Loads_ = BusLoads(Buses_, PBase_);
    Gens_ = KnownGenerators(gens, indexOf, PBase_, lines.gens());
    Branches_ = KnownBranches(branches, indexOf, lines.branches());
    ShifterAngles(Branches_, PhaseShifters_, PSAngles_, PSAdmittances_);
    ReportIdleShifters(PhaseShifters_, ShifterBranches(), indexOf, lines.adjustments());
    Wire(Buses_, Gens_, Loads_, Branches_);

    MakeGB();
    MakeJac();  // DelPQ first
    return true;
}
