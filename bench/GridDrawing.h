#ifndef OHMIX_BENCH_GRIDDRAWING_H
#define OHMIX_BENCH_GRIDDRAWING_H

#include <QByteArray>

// What a generated drawing holds.
struct GridDrawingCounts {
    int Buses = 0;
    int Generators = 0;
    int Loads = 0;
    int Capacitors = 0;
    int Branches = 0;
    int Transformers = 0;
};

// A case document (.nvx bytes, as the editor writes them) of a one-line
// diagram of `buses` buses on a square grid, shaped like a solved published
// network: every bus shows its solved voltage in a data label; one bus in five
// carries generators (two or three on one in four of those), three in five a
// load, one in twenty a capacitor; each bus but the last of its row is joined
// to its right neighbour by three segments (one link in four a transformer)
// and, in every other column, straight down to the bus below: about 1.5
// links per bus. Labels stand where the editor leaves them. Deterministic for
// a given size.
QByteArray GridDrawingDocument(int buses, GridDrawingCounts* counts = nullptr);

#endif
