// Fuzz target: the raw case library's whole-file reader and writer. The input
// is a raw case file. Record errors are thrown (the main program's policy)
// and caught; whatever was read is written back.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <rawcase/PTIError.h>
#include <rawcase/rawcase.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<PTIBus> buses;
    std::vector<PTIGenerator> gens;
    std::vector<PTIBranch> branches;
    std::vector<PTITransformerAdjustment> adjustments;
    std::vector<PTIAreaInterchange> areas;
    std::vector<PTITwoTerminalDC> dcLines;
    std::vector<PTISwitchedShunt> shunts;
    std::vector<std::string> header;
    double base = 0.0;
    try {
        PTIParse(in, buses, gens, branches, adjustments, areas, dcLines, shunts, header, base);
    } catch (const PTIRecordError&) {
    }
    std::ostringstream out;
    PTIPrint(out, buses, gens, branches, adjustments, areas, dcLines, shunts, header, base);
    return 0;
}
