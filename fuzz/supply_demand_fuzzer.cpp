// Fuzz target: the supply and demand file readers. The input is applied as a
// supply file and as a demand file to a fresh IEEE 14-bus network, whose
// production cost is then evaluated with the curves read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "DiscardConsole.h"
#include "Net.h"

namespace {

// The raw case text, read once.
const std::string& CaseText()
{
    static const std::string text = [] {
        std::ifstream in(OHMIX_FUZZ_CASE, std::ios::binary);
        std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (read.empty()) {
            std::cerr << "cannot read " << OHMIX_FUZZ_CASE << '\n';
            std::exit(1);
        }
        return read;
    }();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DiscardConsole console;
    std::istringstream raw(CaseText());
    Net net;
    net.ReadRaw(raw);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream supply(text);
    net.ReadSupply(supply);
    std::istringstream demand(text);
    net.ReadDemand(demand);
    net.ProdCost();
    return 0;
}
