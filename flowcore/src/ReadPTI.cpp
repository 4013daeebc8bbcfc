#include <flowcore/Net.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <BusTypes.h>

namespace {

bool BusNumberLess(const PTIBus& a, const PTIBus& b)
{
    return a.I() < b.I();
}

bool GenBusLess(const Generator& a, const Generator& b)
{
    return a.BusIndex < b.BusIndex;
}

void ReportUnknownBus(int busNumber, const std::string& record)
{
    NetError(__FILE__, __LINE__,
             " Unknown bus " + std::to_string(busNumber) + " in " + record + " record skipped.");
}

// Reports every bus number that two records of the sorted bus records share;
// true when there is none.
bool BusNumbersUnique(const std::vector<PTIBus>& buses)
{
    bool unique = true;
    for (std::size_t r = 1; r < buses.size(); ++r) {
        if (std::abs(buses[r].I()) != std::abs(buses[r - 1].I()))
            continue;
        NetError(__FILE__, __LINE__,
                 " Duplicate bus number " + std::to_string(std::abs(buses[r].I())) + ".");
        unique = false;
    }
    return unique;
}

// Reports every branch that cannot be solved: one from a bus to itself and
// one of zero impedance (R and X both 0, an infinite admittance); true when
// there is none.
bool BranchesSolvable(const std::vector<PTIBranch>& branches)
{
    const auto name = [](const PTIBranch& branch) {
        return " Branch " + std::to_string(branch.I()) + " - " + std::to_string(branch.J()) + " "
               + branch.CKT();
    };
    bool solvable = true;
    for (const PTIBranch& branch : branches) {
        if (std::abs(branch.I()) == std::abs(branch.J())) {
            NetError(__FILE__, __LINE__, name(branch) + " joins a bus to itself.");
            solvable = false;
        } else if (branch.R() == 0.0 && branch.X() == 0.0) {
            NetError(__FILE__, __LINE__, name(branch) + " has zero impedance.");
            solvable = false;
        }
    }
    return solvable;
}

}  // namespace

// Builds the network from raw records: buses numbered swing bus first (the
// first swing record in the caller's order; a later one is reported and
// stays a bus of its own), then by bus number; one load per bus carrying load;
// generators grouped by bus; branches in record order; everything per unit of
// base (MVA). Ends with G, B, the mismatches and the Jacobian. A case without
// a swing bus, with two buses of one number, or with a branch from a bus to
// itself or of zero impedance is reported and leaves the network without
// buses (false).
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
    const auto firstSwing = std::find_if(buses.begin(), buses.end(),
                                         [](const PTIBus& bus) { return bus.IDE() == BusType::Swing; });
    const int swingNumber = firstSwing == buses.end() ? -1 : std::abs(firstSwing->I());
    // Raw files mostly list their buses in order already.
    if (!std::is_sorted(buses.begin(), buses.end(), BusNumberLess))
        std::stable_sort(buses.begin(), buses.end(), BusNumberLess);
    // Both checks report everything they find before the build is refused.
    const bool unique = BusNumbersUnique(buses);
    if (!BranchesSolvable(branches) || !unique)
        return false;
    if (swingNumber < 0) {
        NetError(__FILE__, __LINE__, " No reference bus found.");
        return false;
    }

    // Internal numbering: the swing bus is 0, the others 1, 2, ... in order.
    // Both maps grow at their ends, but for the swing bus's index. Merging a
    // second swing bus into the first would join two buses of the network.
    int swingRecord = -1;
    int k = 0;
    for (std::size_t r = 0; r < buses.size(); ++r) {
        const int number = std::abs(buses[r].I());
        if (number == swingNumber) {
            Int2GlobBNum_[0] = number;
            Glob2IntBNum_.insert_or_assign(Glob2IntBNum_.end(), number, 0);
            swingRecord = static_cast<int>(r);
        } else {
            if (buses[r].IDE() == BusType::Swing)
                NetError(__FILE__, __LINE__, " More than one reference bus found.");
            ++k;
            Int2GlobBNum_.insert_or_assign(Int2GlobBNum_.end(), k, number);
            Glob2IntBNum_.insert_or_assign(Glob2IntBNum_.end(), number, k);
        }
    }

    const PTIBus& swing = buses[swingRecord];
    Buses_.reserve(buses.size());
    Buses_.emplace_back(swing);
    Buses_.back().MVABase = PBase_;
    Buses_.back().Index = Glob2IntBNum_[std::abs(swing.I())];
    Swing_ = Buses_.back().Index;
    for (std::size_t r = 0; r < buses.size(); ++r) {
        if (static_cast<int>(r) == swingRecord)
            continue;
        Buses_.emplace_back(buses[r]);
        Buses_.back().MVABase = PBase_;
        Buses_.back().Index = Glob2IntBNum_[std::abs(buses[r].I())];
    }

    for (PTISwitchedShunt& shunt : PTIShunts_) {
        const int index = BusIndexOf(shunt.I());
        if (index < 0) {
            ReportUnknownBus(shunt.I(), "switched shunt");
            continue;
        }
        Buses_[index].AddShunt(&shunt);
    }

    for (const PTITransformerAdjustment& adjustment : adjustments) {
        PhaseShifters_.push_back(adjustment);
        PSAngles_.push_back(0.0);
        PSAdmittances_.emplace_back(0.0, 0.0);
    }

    // Raw version 23 carries the load on the bus record: one Load per loaded
    // bus, identified by the bus name.
    Loads_.reserve(Buses_.size() + 16);
    for (const Bus& bus : Buses_) {
        if (bus.PL() == 0.0 && bus.QL() == 0.0)
            continue;
        PTILoad record;
        record.I() = bus.I();
        record.ID() = bus.NAME();
        record.PL() = bus.PL();
        record.QL() = bus.QL();
        record.AREA() = bus.AREA();
        record.ZONE() = bus.ZONE();
        Load& load = Loads_.emplace_back(record);
        load.MVABase = PBase_;
        load.PerUnit();
        load.BusIndex = bus.Index;
    }

    Gens_.reserve(gens.size() + 16);
    for (const PTIGenerator& record : gens) {
        const int index = BusIndexOf(record.I());
        if (index < 0) {
            ReportUnknownBus(record.I(), "generator");
            continue;
        }
        Generator& gen = Gens_.emplace_back(record);
        gen.MVABase = PBase_;
        gen.BusIndex = index;
        if (record.PB() == record.PT())
            gen.Dispatchable = false;
        gen.PerUnit();
    }
    if (!std::is_sorted(Gens_.begin(), Gens_.end(), GenBusLess))
        std::stable_sort(Gens_.begin(), Gens_.end(), GenBusLess);

    Branches_.reserve(branches.size() + 16);
    for (const PTIBranch& record : branches) {
        const int from = BusIndexOf(record.I());
        const int to = BusIndexOf(record.J());
        if (from < 0 || to < 0) {
            ReportUnknownBus(from < 0 ? record.I() : record.J(), "branch");
            continue;
        }
        Branch& branch = Branches_.emplace_back(record);
        branch.FromIndex = from;
        branch.ToIndex = to;
        // A transformer, or a phase shifter of unity ratio written as RATIO 0.
        if (record.RATIO() != 0.0 || record.ANGLE() != 0.0) {
            for (std::size_t m = 0; m < PhaseShifters_.size(); ++m) {
                const PTITransformerAdjustment& ps = PhaseShifters_[m];
                // A negative number marks the metered end; the bus is the same.
                if (std::abs(ps.I()) == std::abs(record.I()) && std::abs(ps.J()) == std::abs(record.J()) &&
                    ps.CKT() == record.CKT()) {
                    PSAngles_[m] = DegToRad(record.ANGLE());
                    PSAdmittances_[m] = 1.0 / std::complex<double>(record.R(), record.X());
                }
            }
        }
    }

    // Wiring: every pointer goes into a vector that is complete by now; each
    // bus's branch lists get their room first.
    std::vector<std::size_t> busBranches(Buses_.size(), 0);
    for (const Branch& branch : Branches_) {
        ++busBranches[branch.FromIndex];
        ++busBranches[branch.ToIndex];
    }
    for (std::size_t b = 0; b < Buses_.size(); ++b) {
        Buses_[b].BranchPtrs.reserve(busBranches[b]);
        Buses_[b].Neighbours.reserve(busBranches[b]);
    }
    for (Generator& gen : Gens_)
        Buses_[gen.BusIndex].AddGen(&gen);
    for (Load& load : Loads_)
        Buses_[load.BusIndex].AddLoad(&load);
    for (Branch& branch : Branches_) {
        Buses_[branch.FromIndex].AddBranch(&branch);
        Buses_[branch.ToIndex].AddBranch(&branch);
        Buses_[branch.FromIndex].AddNeighbour(branch.ToIndex);
        Buses_[branch.ToIndex].AddNeighbour(branch.FromIndex);
    }
    for (Bus& bus : Buses_) {
        bus.SumLoads();
        bus.SumGens();
    }
    for (Bus& bus : Buses_)
        bus.PerUnit();

    MakeGB();
    MakeJac();  // DelPQ first
    return true;
}
