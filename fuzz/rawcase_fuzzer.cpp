// Fuzz target: the raw case library's whole-file reader and writer. The input
// is a raw case file. Record errors are thrown (the main program's policy)
// and caught; whatever was read is written back.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <rawcase/PTIError.h>

#include "RawCaseRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    // Notices of missing sections are dropped: nearly every input has them.
    const PTICaseScope scope("fuzz input", [](const std::string&) {});
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    RawCaseRecords records;
    try {
        records.Parse(in);
    } catch (const PTIRecordError&) {
    }
    std::ostringstream out;
    records.Print(out);
    return 0;
}
