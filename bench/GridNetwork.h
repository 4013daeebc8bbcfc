#ifndef OHMIX_BENCH_GRIDNETWORK_H
#define OHMIX_BENCH_GRIDNETWORK_H

#include <ostream>
#include <string>

// Meshed grid networks for benchmarks, written as PTI version 23 raw cases
// so that every network engine of the tree can read them.
//
// The buses 1 .. Buses stand row by row in a grid of ceil(sqrt(Buses))
// columns (the last row may be short); each bus is joined to its right and
// lower neighbour by a line. The bus nearest the centre is the swing bus,
// every GeneratorSpacing-th other bus a generator bus, the rest load buses.
// Line impedances and loads vary pseudo-randomly with Seed, so a spec always
// gives the same text. Generation covers 97 % of the load; the swing bus
// takes the rest and the losses.
struct GridSpec {
    int Buses = 100;
    int GeneratorSpacing = 10;
    unsigned Seed = 1;
    double RatingMVA = 0.0; // RATEA of every line; 0: unrated
};

// Writes the whole raw case (header, seven sections) for spec to os.
void WriteGridRaw(std::ostream& os, const GridSpec& spec);

// The same text as a string.
std::string GridRawText(const GridSpec& spec);

// Number of lines WriteGridRaw writes for spec.
int GridBranchCount(const GridSpec& spec);

#endif
