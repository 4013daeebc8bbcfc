#include <flowcore/Net.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include <flowcore/NetError.h>
#include <rawcase/PTICaseBase.h>
#include <rawcase/PTIError.h>
#include <rawcase/PTIParseRecords.h>

#include "NetInternals.h"

#include <BusTypeCheck.h>

Net::Net() : Internals_(std::make_unique<Internals>())
{
    Defaults();
}

Net::Net(const Net& other) : Internals_(std::make_unique<Internals>())
{
    Copy(other);
}

namespace {

// Only a regular file is a raw case: a directory opens but reads as nothing,
// a device may never end.
bool IsRegularFile(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::is_regular_file(fileName, error);
}

// A bus record read from its raw line, its type checked there.
class TypedBusRecord : public PTIBus {
public:
    explicit TypedBusRecord(PTIRecordLine line) : PTIBus(line) { CheckReadBusType(*this); }
};

// PTIParse with each bus type checked at its line (TypedBusRecord), keeping
// the records' lines.
void ParseCase(std::istream& in, std::vector<PTIBus>& buses, std::vector<PTIGenerator>& gens,
               std::vector<PTIBranch>& branches, std::vector<PTITransformerAdjustment>& adjustments,
               std::vector<PTIAreaInterchange>& areas, std::vector<PTITwoTerminalDC>& dcLines,
               std::vector<PTISwitchedShunt>& shunts, std::vector<std::string>& header, double& base,
               PTIRecordLines& lines)
{
    std::vector<TypedBusRecord> typed;
    PTIParseRecords(in, typed, gens, branches, adjustments, areas, dcLines, shunts, header, base,
                    &lines);
    buses.insert(buses.end(), typed.begin(), typed.end());
}

// Reports why line 1 (the first title line) gives no system MVA base, at
// line 1 of the case; false when it gives one.
bool BaseRefused(const std::vector<std::string>& titles)
{
    const PTISystemBase base = PTICaseBase(titles.empty() ? std::string_view() : titles.front());
    if (base.problem.empty())
        return false;
    NetError(__FILE__, __LINE__, PTIPlaced(base.problem, 1, base.problem));
    return true;
}

}  // namespace

Net::Net(std::string& fileName) : Internals_(std::make_unique<Internals>())
{
    std::ifstream in;
    if (IsRegularFile(fileName))
        in.open(fileName.c_str());
    if (in.is_open()) {
        // Raw-case errors and notices name the file.
        const PTICaseScope scope(fileName);
        ReadStream(in);
    } else {
        NetError(__FILE__, __LINE__, "Cannot open raw case file " + fileName);
    }
    Defaults();
    NetName_ = fileName;
}

Net::Net(std::istream& in) : Internals_(std::make_unique<Internals>())
{
    ReadStream(in);
    Defaults();
    NetName_ = "unknown";
}

Net::~Net() = default;

Net& Net::operator=(const Net& other)
{
    Copy(other);
    return *this;
}

void Net::Defaults()
{
    NetName_ = "none";
    GSMaxIter_ = 200;
    GSMaxVmis_ = 0.0001;
    GSOmega_ = 0.0;
    NRMaxIter_ = 50;
    NRMaxPMis_ = 0.0001;
    NRMaxQMis_ = 0.0001;
    NumPQ_ = 0;
    GBMade_ = false;
    TotProdCost_ = 0.0;
    CostPAvailable_ = false;
    CostQAvailable_ = false;
    CostPDemandAvailable_ = false;
    CostQDemandAvailable_ = false;
}

void Net::Copy(const Net& other)
{
    NetName_ = other.NetName_;
    NumPQ_ = other.NumPQ_;
    GBMade_ = other.GBMade_;
    NRMaxPMis_ = other.NRMaxPMis_;
    NRMaxQMis_ = other.NRMaxQMis_;
    NRMaxIter_ = other.NRMaxIter_;
    GSMaxIter_ = other.GSMaxIter_;
    GSMaxVmis_ = other.GSMaxVmis_;
    GSOmega_ = other.GSOmega_;
    TotProdCost_ = other.TotProdCost_;
    CostPAvailable_ = other.CostPAvailable_;
    CostQAvailable_ = other.CostQAvailable_;
    CostPDemandAvailable_ = other.CostPDemandAvailable_;
    CostQDemandAvailable_ = other.CostQDemandAvailable_;
}

void Net::ReadStream(std::istream& in)
{
    // Refusals and notices name the case: a stream without a name (no scope
    // of the host's or the file's) as "(stream)".
    std::optional<PTICaseScope> unnamed;
    if (!PTICaseScope::current())
        unnamed.emplace(std::string());
    // Nothing of a refused case stays.
    const auto drop = [this] {
        PTIBuses_.clear();
        PTIGens_.clear();
        PTIBranches_.clear();
        PTIAdjustments_.clear();
        PTIAreas_.clear();
        PTIDCLines_.clear();
        PTIShunts_.clear();
        Com_.clear();
        PTIBase_ = 0.0;
        Internals_->recordLines.clear();
    };
    // A record error refuses the case without ending the host, unless the host
    // asked for PTIRecordError.
    const bool hostCatches = CurrentPTIErrorPolicy() == PTIErrorPolicy::Throw;
    try {
        const PTIErrorPolicyScope throwing(PTIErrorPolicy::Throw);
        ParseCase(in, PTIBuses_, PTIGens_, PTIBranches_, PTIAdjustments_, PTIAreas_, PTIDCLines_,
                  PTIShunts_, Com_, PTIBase_, Internals_->recordLines);
    } catch (const PTIRecordError& error) {
        drop();
        if (hostCatches)
            throw;
        NetError(__FILE__, __LINE__, error.what());
        return;
    }
    if (BaseRefused(Com_)) {
        drop();
        return;
    }
    // After the read each record is named by its line (recordLines), the
    // case's own refusals by the case alone.
    PTICaseScope::current()->setLine(0);
    const bool built = ReadPTI(PTIBuses_, PTIGens_, PTIBranches_, PTIShunts_, PTIAdjustments_, PTIBase_);
    Internals_->recordLines.clear();
    if (!built) {
        drop();
        return;
    }
    // Buses_ holds copies of the bus records, which are not read again.
    std::vector<PTIBus>().swap(PTIBuses_);
}

int Net::BusIndexOf(int busNumber) const
{
    const auto found = Glob2IntBNum_.find(std::abs(busNumber));
    return found == Glob2IntBNum_.end() ? -1 : found->second;
}
