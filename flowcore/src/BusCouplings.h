#ifndef FLOWCORE_BUSCOUPLINGS_H
#define FLOWCORE_BUSCOUPLINGS_H

#include <complex>
#include <vector>

class Net;

// The buses of a network and their Neighbours as flat arrays, for the
// injections, mismatches and Jacobian of the Newton-Raphson iterations. The
// structure, Y, the isolated buses and, for the mismatches, the loads are
// gathered once (none of them changes while Y stays built); Refresh takes
// the voltages of each
// iteration, and the injections and the Jacobian at those voltages share
// the trigonometric functions of their angles.
//
// Entry e of bus i, first[i] <= e < first[i+1], stands for its neighbour
// Neighbours[e - first[i]], in that order: a parallel branch repeats one.
struct BusCouplings {
    explicit BusCouplings(const Net& net);

    // loads := Bus::SumLoads of buses 1 .. n-1 (0 for the swing bus).
    void SumLoads(Net& net);

    // The magnitudes and angles of all buses; for every entry of buses
    // 1 .. n-1 the cosine and sine of t_ik = theta_i - theta_k.
    void Refresh(const Net& net);

    // Injection P + jQ of bus i >= 1 at the refreshed voltages, as
    // Net::NetInj computes it.
    std::complex<double> Injection(int i) const;

    int Size() const { return static_cast<int>(first.size()) - 1; }

    std::vector<int> first;
    std::vector<int> adjacent;                // neighbour bus index of each entry
    std::vector<std::complex<double>> y;      // Y(i, k) of each entry
    std::vector<std::complex<double>> ySelf;  // Y(i, i) of each bus
    std::vector<char> repeated; // a neighbour already listed before: counted once
    std::vector<char> isolated; // BusIsolation.h; bytes, not bits: read in the inner loops
    std::vector<std::complex<double>> loads;  // SumLoads of buses 1 .. n-1

    std::vector<double> v, theta;     // of each bus
    std::vector<double> cosine, sine; // of t_ik, each entry of buses 1 .. n-1
};

#endif
