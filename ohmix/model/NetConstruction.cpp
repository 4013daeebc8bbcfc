// The network built from a PTI23 raw case: construction, destruction and the
// raw-file builder.

#include "Net.h"

#include <NewtonStepper.h> // complete for Newton

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <new>

#include <rawcase/PTIError.h>
#include <rawcase/PTIParseRecords.h>

#include "NetBuildReports.h"
#include "NetSettings.h"
#include "RegularFile.h"

#include <BusTypes.h>

namespace {

// The main program survives a bad line of a user's raw file: record errors
// throw PTIRecordError instead of ending the process. Set before every parse.
void UseRecordErrorExceptions()
{
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
}

// Pointers to the records, in record order.
template <class Record>
std::vector<Record*> Addresses(std::vector<Record>& records)
{
    std::vector<Record*> addresses;
    addresses.reserve(records.size());
    for (Record& record : records)
        addresses.push_back(&record);
    return addresses;
}

} // namespace

Net::Net() : Newton(std::make_unique<NewtonStepper>()) {}

Net::Net(const std::string& fileName) : NetName(fileName), Newton(std::make_unique<NewtonStepper>())
{
    std::ifstream in;
    OpenRegularFile(fileName, in);
    ReadRaw(in);
}

Net::~Net()
{
    DeleteTransformers();
}

// Reads the whole case into the record lists. A record that cannot be
// parsed (a bus type outside 1 to 4 too), a read that the system refuses or
// one that runs out of memory is reported (through Fail, at the line being
// read); false then.
bool Net::ParseRaw(std::istream& in)
{
    UseRecordErrorExceptions();
    try {
        PTIParseRecords(in, BusRecords, GenRecords, BranchRecords, AdjustmentRecords, AreaRecords,
                        DCRecords, ShuntRecords, Com, PBase, &RecordLines);
    } catch (const PTIRecordError& error) {
        Fail(error.message());
        return false;
    } catch (const std::bad_alloc&) {
        // A line too long for memory: its buffer is gone, the records go too.
        ClearRecords();
        Fail("out of memory");
        return false;
    }
    return true;
}

void Net::ClearRecords()
{
    Com.clear();
    DeleteTransformers();
    BusRecords.clear();
    LoadRecords.clear();
    GenRecords.clear();
    BranchRecords.clear();
    AdjustmentRecords.clear();
    AreaRecords.clear();
    DCRecords.clear();
    ShuntRecords.clear();
    RecordLines.clear();
}

// Loads from buses: a bus record with a load, or of type 1, gets the load
// '1 ' with its PL, QL, AREA and ZONE; every other bus gets none.
void Net::MakeLoadsFromBuses()
{
    const auto hasLoad = [](const PTIBus& bus) {
        return bus.PL() != 0.0 || bus.QL() != 0.0 || bus.IDE() == BusType::Load;
    };
    LoadRecords.reserve(std::count_if(BusRecords.begin(), BusRecords.end(), hasLoad));
    for (const PTIBus& bus : BusRecords) {
        if (!hasLoad(bus))
            continue;
        PTILoad& load = LoadRecords.emplace_back();
        load.I() = bus.I();
        load.ID() = "'1 '";
        load.PL() = bus.PL();
        load.QL() = bus.QL();
        load.AREA() = bus.AREA();
        load.ZONE() = bus.ZONE();
        load.BusIndex = bus.Index;
    }
    // Mostly in ascending bus index: such a load goes at the end.
    for (PTILoad& load : LoadRecords)
        LoadMap.insert_or_assign(LoadMap.end(), BusIdKey(load.BusIndex, load.ID()), &load);
}

// Each adjustment record turns the branch under its key into a transformer
// that refers to the branch record and the adjustment record. Its end buses
// are |I| and |J|, as a branch's: a minus sign marks the metered end.
void Net::MakeTransformers()
{
    for (std::size_t k = 0; k < AdjustmentRecords.size(); ++k) {
        PTITransformerAdjustment& adjustment = AdjustmentRecords[k];
        const int fromBus = std::abs(adjustment.I());
        const int toBus = std::abs(adjustment.J());
        const int from = FindBusIndex(fromBus);
        const int to = FindBusIndex(toBus);
        if (from < 0 || to < 0) {
            ReportUnknownBus(from < 0 ? fromBus : toBus, "transformer adjustment",
                             PTILineOf(RecordLines.adjustments(), k));
            continue;
        }
        const auto entry = BranchMap.find(BranchKey({from, to}, adjustment.CKT()));
        if (entry == BranchMap.end()) {
            ReportPlaced("TransformerAdjustment without Branch data", PTILineOf(RecordLines.adjustments(), k));
            continue;
        }
        auto* branch = dynamic_cast<PTIBranch*>(entry->second);
        if (branch == nullptr) {
            ReportPlaced("Duplicate transformer data", PTILineOf(RecordLines.adjustments(), k));
            continue;
        }
        auto* transformer = new PTITransformer(*branch, adjustment);
        transformer->FromIndex = branch->FromIndex;
        transformer->ToIndex = branch->ToIndex;
        Transformers.push_back(transformer);
        entry->second = transformer;
    }
}

bool Net::ReadRaw(std::istream& in)
{
    if (Loaded)
        return false;
    CopySolverSettings();
    ClearTopology();
    ClearRecords();
    PBase = -1.0;
    ErrorMessage.clear();
    Valid = false;
    if (!in) {
        Fail("Could not open file for reading");
        return false;
    }
    // Refusals and notices name the case (NetName): at the line being read,
    // the base at the first line that holds it, and after the read each
    // record's at its line (RecordLines), the case's own ("No swing bus
    // found") the case alone.
    PTICaseScope scope(NetName, [](const std::string& notice) { ReportBuildNotice(notice + "\n"); });
    if (!ParseRaw(in)) {
        ClearRecords();
        return false;
    }
    // The walk gives three title lines whatever the stream holds.
    scope.setLine(1);
    if (!CheckBase(PTICaseBase(Com.front()).problem)) {
        ClearRecords();
        return false;
    }
    scope.setLine(0);

    OrderBuses(Addresses(BusRecords), RecordLines.buses());
    MakeLoadsFromBuses();
    EnterGenerators(Addresses(GenRecords), RecordLines.gens());
    for (std::size_t k = 0; k < BranchRecords.size(); ++k)
        EnterBranch(&BranchRecords[k], BranchRecords[k], "branch", "Duplicate Branch found.",
                    PTILineOf(RecordLines.branches(), k));
    MakeTransformers();
    EnterShunts(Addresses(ShuntRecords), RecordLines.shunts());
    FinishBuild();
    return Valid;
}
