// Writes a generated grid network (GridNetwork.h) as a raw case to standard
// output, for timing an engine on a file as a whole process.
//
//   ohmix_grid_raw buses [mesh fraction [reactive limit Mvar [generator spacing
//                  [region size [transformer spacing [shifter spacing [shunts per bus]]]]]]]
//
// A transmission-like case of real size, with a backbone and limits that bind:
//   ohmix_grid_raw 13659 0.3 60 10 12
// and with tapped transformers, phase shifters and switched shunts:
//   ohmix_grid_raw 13659 0.3 60 10 12 40 180 2

#include "GridNetwork.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 9) {
        std::fprintf(stderr, "usage: %s buses [mesh fraction [reactive limit [generator spacing [region size"
                             " [transformer spacing [shifter spacing [shunts per bus]]]]]]]\n", argv[0]);
        return 2;
    }
    GridSpec spec;
    spec.Buses = std::atoi(argv[1]);
    if (argc > 2)
        spec.MeshFraction = std::atof(argv[2]);
    if (argc > 3)
        spec.ReactiveLimit = std::atof(argv[3]);
    if (argc > 4)
        spec.GeneratorSpacing = std::atoi(argv[4]);
    if (argc > 5)
        spec.RegionSize = std::atoi(argv[5]);
    if (argc > 6)
        spec.TransformerSpacing = std::atoi(argv[6]);
    if (argc > 7)
        spec.ShifterSpacing = std::atoi(argv[7]);
    if (argc > 8)
        spec.ShuntsPerBus = std::atoi(argv[8]);
    if (spec.Buses < 2) {
        std::fprintf(stderr, "%s: at least 2 buses\n", argv[0]);
        return 2;
    }
    if (spec.RegionSize < 0) {
        std::fprintf(stderr, "%s: region size 0 (no backbone) or more\n", argv[0]);
        return 2;
    }
    WriteGridRaw(std::cout, spec);
    return 0;
}
