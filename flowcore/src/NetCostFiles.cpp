#include <flowcore/Net.h>
#include <flowcore/NetError.h>

#include <istream>
#include <string>

#include <CostLines.h>

namespace {

const auto IdOf = [](const auto& element) { return element.ID(); };

// Reports an unused cost line or a refused file on the error stream.
void ReportCostLine(const std::string& message)
{
    NetError(__FILE__, __LINE__, " " + message + ".");
}

}  // namespace

// Reads a supply file into the generators' curves; sets CostPAvailable. A
// file whose read fails is refused whole (false) and sets nothing.
bool Net::ReadSupply(std::istream& in)
{
    const auto gensAt = [this](int bus) {
        const int index = BusIndexOf(bus);
        return index < 0 ? nullptr : &Buses_[index].GenPtrs;
    };
    const std::string refusal = ReadCostLines(in, {"Supply", "generator"}, gensAt, IdOf, ReportCostLine);
    if (!refusal.empty()) {
        ReportCostLine(refusal);
        return false;
    }
    CostPAvailable_ = true;
    return true;
}

// Reads a demand file into the loads' curves; sets no flag. A file whose
// read fails is refused whole (false).
bool Net::ReadDemand(std::istream& in)
{
    const auto loadsAt = [this](int bus) {
        const int index = BusIndexOf(bus);
        return index < 0 ? nullptr : &Buses_[index].LoadPtrs;
    };
    const std::string refusal = ReadCostLines(in, {"Demand", "load"}, loadsAt, IdOf, ReportCostLine);
    if (!refusal.empty()) {
        ReportCostLine(refusal);
        return false;
    }
    return true;
}
