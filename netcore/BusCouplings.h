// The buses of a network and their neighbours as flat arrays, for the
// injections, mismatches and Jacobian of the Newton-Raphson iterations of
// both network models; each model gathers them through AddBus, AddNeighbour
// and Complete, and refreshes v, theta and RefreshAngles. The structure, Y and the isolated buses are gathered
// once (none of them changes while Y stays built); the voltages are
// refreshed for each iteration, and the injections and the Jacobian at them
// share the trigonometric functions of their angles.
//
// Entry e of bus i, first[i] <= e < first[i+1], stands for its m-th
// neighbour, e = first[i] + m, in the model's order: a parallel branch
// repeats one. No bus is its own neighbour: both models refuse a branch
// from a bus to itself.
#ifndef OHMIX_NETCORE_BUSCOUPLINGS_H
#define OHMIX_NETCORE_BUSCOUPLINGS_H

#include <complex>
#include <vector>

struct BusCouplings {
    // Gathering, bus by bus from bus 0: the bus with its Y(i, i) and whether
    // it is isolated, then each of its neighbours with Y(i, k). Complete
    // marks the repeated neighbours and sizes the voltages.
    void AddBus(std::complex<double> yii, bool isolatedBus);
    void AddNeighbour(int k, std::complex<double> yik);
    void Complete();

    // Once v and theta hold the voltages: the cosine and sine of theta_ik
    // for every entry of buses 1 .. n-1.
    void RefreshAngles();

    // Injection P + jQ of bus i >= 1 at the refreshed voltages
    // (InjectionTerms.h).
    std::complex<double> Injection(int i) const;

    int Size() const { return static_cast<int>(first.size()) - 1; }

    std::vector<int> first{0};
    std::vector<int> adjacent;                // neighbour bus index of each entry
    std::vector<std::complex<double>> y;      // Y(i, k) of each entry
    std::vector<std::complex<double>> ySelf;  // Y(i, i) of each bus
    std::vector<char> repeated; // a neighbour already listed before: counted once
    std::vector<char> isolated; // no in-service branch to another bus; bytes, not bits: read in the inner loops
    std::vector<std::complex<double>> loads;  // the scheduled loads of a model that keeps them here

    std::vector<double> v, theta;     // of each bus
    std::vector<double> cosine, sine; // of theta_ik, each entry of buses 1 .. n-1
};

#endif
