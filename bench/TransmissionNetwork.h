#ifndef OHMIX_BENCH_TRANSMISSIONNETWORK_H
#define OHMIX_BENCH_TRANSMISSIONNETWORK_H

#include <ostream>

// Transmission-like networks for benchmarks, written as PTI version 23 raw
// cases: as sparse as real ones (about 1.45 branches a bus, where the meshed
// grid of GridNetwork.h has 2) and carrying what real files carry.
//
// The buses stand in a grid as in GridNetwork.h, but only a random spanning
// tree of the grid's lines and a share of the others are built, so the
// network is connected and meshed yet far sparser. One line in six is a
// transformer with an off-nominal tap, one in 200 a phase shifter (an
// adjustment record names it, by positive numbers); one branch in ten names
// its to-bus with a negative (metered-end) number. Every eighth bus is a generator bus with
// reactive limits tight enough that some of them bind; one generator bus in
// 25 has a second generator out of service with a large output. Values vary
// pseudo-randomly with Seed, so a spec always gives the same text.
struct NetworkSpec {
    int Buses = 13659;
    unsigned Seed = 1;
};

// Writes the whole raw case (header, seven sections) for spec to os.
void WriteNetworkRaw(std::ostream& os, const NetworkSpec& spec);

#endif
