/*
 * Gathers each bus's admittances to its neighbours into flat arrays indexed by entry, and caches
 * voltages and angle functions, so injections and the Jacobian can be evaluated without looking up
 * Y again. The constructor reads structure and Y from Net and leaves the voltage caches zeroed;
 * Refresh fills them from the working voltages and must run after each voltage change, before
 * Injection or the Jacobian reads them.
 */
#include "BusCouplings.h"

#include "BusIsolation.h"
#include "Net.h"

#include <algorithm>
#include <cmath>

BusCouplings::BusCouplings(const Net& net)
{
    const std::vector<Bus*>& buses = net.Buses;
    const int n = static_cast<int>(buses.size());
    // Bus i's entries span first[i] to first[i+1], in Neighbours order; neighbour counts 2, 1, 3
    // give first = 0, 2, 3, 6.
    first.assign(n + 1, 0);
    for (int i = 0; i < n; ++i)
        first[i + 1] = first[i] + static_cast<int>(buses[i]->Neighbours.size());
    const int entries = first[n];
    adjacent.resize(entries);
    y.resize(entries);
    ySelf.resize(n);
    repeated.assign(entries, 0);
    isolated = IsolatedBuses(buses);
    for (int i = 0; i < n; ++i) {
        const std::vector<Bus*>& neighbours = buses[i]->Neighbours;
        ySelf[i] = net.Y.At(i, i);
        for (std::size_t m = 0; m < neighbours.size(); ++m) {
            const int e = first[i] + static_cast<int>(m);
            adjacent[e] = neighbours[m]->Index;
            y[e] = net.Y.At(i, adjacent[e]);
            // An entry is repeated when the same neighbour appeared earlier in the list (parallel
            // branches); Y already combines them, so Injection counts only the first.
            repeated[e] = std::find(neighbours.begin(), neighbours.begin() + m, neighbours[m])
                          != neighbours.begin() + m;
        }
    }
    backward.assign(entries, -1);
    // Bus 0 and entries pointing to bus 0 keep backward at -1; for the rest, backward[e] is the
    // first entry in bus k's list that points back to i.
    for (int i = 1; i < n; ++i) {
        for (int e = first[i]; e < first[i + 1]; ++e) {
            const int k = adjacent[e];
            if (k == 0)
                continue;
            const int* list = adjacent.data() + first[k];
            backward[e] = first[k] + static_cast<int>(
                              std::find(list, list + (first[k + 1] - first[k]), i) - list);
        }
    }
    v.resize(n);
    theta.resize(n);
    cosine.resize(entries);
    sine.resize(entries);
}

void BusCouplings::Refresh(const Net& net)
{
    const std::vector<Bus*>& buses = net.Buses;
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        v[i] = buses[i]->VoltMag;
        theta[i] = buses[i]->VoltAngle;
    }
    // Angle differences theta_i - theta_k are taken once per refresh for buses 1 onward and shared
    // by Injection and every Jacobian block.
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
    // P starts at Vi^2 Gii and Q at -Vi^2 Bii, then each distinct neighbour adds its term; Vi = 1,
    // Gii = 2, Bii = -5 gives p = 2, q = 5 before neighbours.
    double p = vi * vi * ySelf[i].real();
    double q = -vi * vi * ySelf[i].imag();
    for (int e = first[i]; e < first[i + 1]; ++e) {
        if (repeated[e])
            continue;
        const double vivk = vi * v[adjacent[e]];
        p += vivk * (y[e].real() * cosine[e] + y[e].imag() * sine[e]);
        q += vivk * (y[e].real() * sine[e] - y[e].imag() * cosine[e]);
    }
    return {p, q};
}
