#include "BusCouplings.h"

#include "InjectionTerms.h"

#include <algorithm>
#include <cmath>

void BusCouplings::AddBus(std::complex<double> yii, bool isolatedBus)
{
    first.push_back(first.back());
    ySelf.push_back(yii);
    isolated.push_back(isolatedBus);
}

void BusCouplings::AddNeighbour(int k, std::complex<double> yik)
{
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
        const auto begin = adjacent.begin() + first[i];
        for (auto e = begin; e != adjacent.begin() + first[i + 1]; ++e)
            repeated[e - adjacent.begin()] = std::find(begin, e, *e) != e;
    }
    v.resize(n);
    theta.resize(n);
    cosine.resize(entries);
    sine.resize(entries);
}

void BusCouplings::RefreshAngles()
{
    const int n = Size();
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
    std::complex<double> s = SelfInjection(vi, ySelf[i]);
    for (int e = first[i]; e < first[i + 1]; ++e)
        if (!repeated[e])
            s += NeighbourInjection(vi * v[adjacent[e]], y[e], cosine[e], sine[e]);
    return s;
}
