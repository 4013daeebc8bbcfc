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
//
// MeshFraction below 1 thins the grid towards the sparser meshing of real
// transmission networks (about 1.3 to 1.5 branches per bus): a spanning tree
// of the grid's lines stays, and each other line with that probability.
// The generators' reactive limits are +-ReactiveLimit Mvar.
//
// RegionSize above 0 adds the higher-voltage backbone of large networks,
// which keeps a grid of thousands of buses from collapsing under long
// electrical distances: the grid is cut into regions of RegionSize x
// RegionSize buses, and the bus nearest each region's centre becomes its
// substation (345 kV): its grid lines are written as transformers with taps
// within +-2 %, and a low-impedance, high-charging backbone line (X/R about
// 15) joins it to the substations of the regions to its right and below.
// The swing bus is then the substation of the region holding the grid's
// centre, and the generator buses are staggered from row to row, so that
// every region has its share of them whatever the grid's width. The backbone draws from a sequence of its own, so the grid's
// lines keep their impedances.
//
// The details of published transmission cases, each 0 for none, draw from a
// sequence of their own too, so the rest of the case stays as it is: every
// TransformerSpacing-th grid line becomes a tapped transformer (ratio 0.95
// to 1.05) that keeps its line charging, every ShifterSpacing-th a phase
// shifter (ANGLE within +-6 degrees, with a transformer adjustment record;
// written with RATIO 0, a unity ratio, and with a tap in turn), and every
// fifth bus but the swing bus carries ShuntsPerBus switched shunts
// (capacitors of 2 to 10 Mvar, the last a reactor of 1 to 3 Mvar where
// there are several).
struct GridSpec {
    int Buses = 100;
    int GeneratorSpacing = 10;
    unsigned Seed = 1;
    double RatingMVA = 0.0; // RATEA of every line; 0: unrated
    double MeshFraction = 1.0;
    double ReactiveLimit = 9999.0;
    int RegionSize = 0; // 0: no backbone
    int TransformerSpacing = 0;
    int ShifterSpacing = 0;
    int ShuntsPerBus = 0;
};

// Writes the whole raw case (header, seven sections) for spec to os.
void WriteGridRaw(std::ostream& os, const GridSpec& spec);

// The same text as a string.
std::string GridRawText(const GridSpec& spec);

// Number of branches (lines, transformers) WriteGridRaw writes for spec.
int GridBranchCount(const GridSpec& spec);

#endif
