/*
 * Builds the flat neighbour lists of BusCouplings and reckons a bus's injection from them. AddBus
 * opens a bus whose entry range starts empty where the previous one ends. AddNeighbour extends the
 * range of the last bus opened. Complete flags the repeated neighbours and sizes the voltage and
 * trigonometric arrays. RefreshAngles must run after v and theta are written and before Injection
 * reads cosine and sine.
 */
#include "BusCouplings.h"

#include "InjectionTerms.h"

#include <cassert>
#include <cmath>
#include <cstddef>

void BusCouplings::AddBus(std::complex<double> yii, bool isolatedBus)
{
    // first.back() is the end of the last bus's entries, so the new bus starts with the empty
    // range [end, end): first {0, 3} becomes {0, 3, 3}.
    first.push_back(first.back());
    ySelf.push_back(yii);
    isolated.push_back(isolatedBus);
}

void BusCouplings::AddNeighbour(int k, std::complex<double> yik)
{
    assert(Size() > 0 && k >= 0 && k != Size() - 1 && "a neighbour of the last bus added, not itself");
    // Growing only the last bound puts the entry in the newest bus's range, so a bus's neighbours
    // must come before the next AddBus.
    ++first.back();
    adjacent.push_back(k);
    y.push_back(yik);
}

void BusCouplings::Complete()
{
    const int n = Size();
    const std::size_t entries = adjacent.size();
    repeated.assign(entries, 0);
    for (int i = 0; i < n; ++i) {
        // Each entry is compared only with the entries of its own bus that come before it, from
        // begin up to e.
        const auto begin = adjacent.begin() + first[i];
        for (auto e = begin; e != adjacent.begin() + first[i + 1]; ++e)
            repeated[e - adjacent.begin()] = RepeatsEarlier(begin, e);
    }
    v.resize(n);
    theta.resize(n);
    cosine.resize(entries);
    sine.resize(entries);
}

void BusCouplings::RefreshAngles()
{
    const int n = Size();
    // Bus 0 is skipped, so its cosine and sine entries are never written; Injection asserts i >= 1
    // and so never reads them.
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
    assert(i >= 1 && i < Size());
    const int e0 = first[i];
    // Each accessor takes an offset m into this bus's range, so BusInjection reaches only entries
    // e0 .. first[i+1]-1.
    return BusInjection(
        v[i], ySelf[i], first[i + 1] - e0, [this, e0](std::size_t m) { return repeated[e0 + m] != 0; },
        [this, e0](std::size_t m) {
            const std::size_t e = e0 + m;
            return NeighbourVoltage{v[adjacent[e]], y[e], cosine[e], sine[e]};
        });
}
