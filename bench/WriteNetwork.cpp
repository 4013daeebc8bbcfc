// Writes a transmission-like benchmark case (TransmissionNetwork.h) as a raw
// file, for the benchmarks' file arguments:
//
//   ohmix_bench_network buses file [seed]

#include "TransmissionNetwork.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc < 3 || std::atoi(argv[1]) < 2) {
        std::fprintf(stderr, "usage: %s buses (at least 2) file [seed]\n", argv[0]);
        return 2;
    }
    NetworkSpec spec;
    spec.Buses = std::atoi(argv[1]);
    if (argc > 3)
        spec.Seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    std::ofstream out(argv[2]);
    WriteNetworkRaw(out, spec);
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
