/*
 * Flattens bus adjacency into compressed rows (first, adjacent) with the matching admittances,
 * then caches voltage magnitudes, angles and the cosine and sine of each angle difference.
 * Injection uses these caches to give a bus's P and Q. Construction fixes the structure, and
 * Refresh must run after voltages change and before Injection.
 */
#include "BusCouplings.h"

#include <flowcore/Net.h>

#include "BusIsolation.h"

#include <algorithm>
#include <cmath>

BusCouplings::BusCouplings(const Net& net)
{
    const std::vector<Bus>& buses = net.Buses();
    const Admittance& Y = net.Y_;
    const int n = static_cast<int>(buses.size());
    // Bus i's neighbours occupy first[i] to first[i + 1]. For example, neighbour counts 2 and 3
    // give first = 0, 2, 5.
    first.assign(n + 1, 0);
    for (int i = 0; i < n; ++i)
        first[i + 1] = first[i] + static_cast<int>(buses[i].Neighbours.size());
    const int entries = first[n];
    adjacent.resize(entries);
    y.resize(entries);
    ySelf.resize(n);
    repeated.assign(entries, 0);
    isolated.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        const std::vector<int>& neighbours = buses[i].Neighbours;
        ySelf[i] = Y.At(i, i);
        // Bus 0 is never marked isolated.
        isolated[i] = i > 0 && Isolated(buses[i]);
        for (std::size_t m = 0; m < neighbours.size(); ++m) {
            const int e = first[i] + static_cast<int>(m);
            adjacent[e] = neighbours[m];
            y[e] = Y.At(i, neighbours[m]);
            // Y.At returns one entry per bus pair, so a neighbour already listed earlier is marked
            // and skipped in Injection rather than counted again.
            repeated[e] = std::find(neighbours.begin(), neighbours.begin() + m, neighbours[m])
                          != neighbours.begin() + m;
        }
    }
    v.resize(n);
    theta.resize(n);
    cosine.resize(entries);
    sine.resize(entries);
}

void BusCouplings::SumLoads(Net& net)
{
    std::vector<Bus>& buses = net.Buses();
    loads.assign(buses.size(), 0.0);
    // Bus 0 keeps a zero load.
    for (std::size_t i = 1; i < buses.size(); ++i)
        loads[i] = buses[i].SumLoads();
}

void BusCouplings::Refresh(const Net& net)
{
    const std::vector<Bus>& buses = net.Buses();
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        v[i] = buses[i].V.real();
        theta[i] = buses[i].V.imag();
    }
    // Only buses from 1 on get their cosines and sines; bus 0's slots keep the zeros they were
    // resized with.
    for (int i = 1; i < n; ++i) {
        for (int e = first[i]; e < first[i + 1]; ++e) {
            const double t = theta[i] - theta[adjacent[e]];
            cosine[e] = std::cos(t);
            sine[e] = std::sin(t);
        }
    }
}

std::complex<double> BusCouplings::Injection(int i) const
{
    const double vi = v[i];
    // The diagonal term gives G_ii v^2 and -B_ii v^2. Each distinct neighbour then adds v_i v_k (G
    // cos + B sin) to P and v_i v_k (G sin - B cos) to Q.
    double P = ySelf[i].real() * vi * vi;
    double Q = -ySelf[i].imag() * vi * vi;
    for (int e = first[i]; e < first[i + 1]; ++e) {
        if (repeated[e])
            continue;
        const double vk = v[adjacent[e]];
        P += vi * vk * (y[e].real() * cosine[e] + y[e].imag() * sine[e]);
        Q += vi * vk * (y[e].real() * sine[e] - y[e].imag() * cosine[e]);
    }
    return {P, Q};
}
