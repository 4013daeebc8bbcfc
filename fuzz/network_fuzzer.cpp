// Fuzz target: building the main program's network from a raw case file
// (Net::ReadRaw: parse, bus order, element maps, admittance matrices), then
// rebuilding a second network on the same records as the editor does
// (Net::ReadPTI).

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "DiscardConsole.h"
#include "Net.h"

namespace {

template <class T>
std::vector<T*> Pointers(std::vector<T>& records)
{
    std::vector<T*> pointers;
    for (T& record : records)
        pointers.push_back(&record);
    return pointers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DiscardConsole console;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Net net;
    if (!net.ReadRaw(in) || !net.Valid)
        return 0;
    Net editorNet;
    editorNet.ReadPTI(Pointers(net.BusRecords), Pointers(net.LoadRecords),
                      Pointers(net.GenRecords), Pointers(net.BranchRecords), net.Transformers,
                      Pointers(net.ShuntRecords), net.PBase);
    return 0;
}
