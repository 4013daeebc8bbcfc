// The terms of a bus's injection P + jQ at its voltage magnitude v_i, with
// theta_ik = theta_i - theta_k:
//   P_i = v_i^2 G_ii + sum_k v_i v_k (G_ik cos theta_ik + B_ik sin theta_ik)
//   Q_i = -v_i^2 B_ii + sum_k v_i v_k (G_ik sin theta_ik - B_ik cos theta_ik)
// over the distinct neighbours k (Y already sums parallel branches). Every
// injection of both network models adds these, in this rounding. Per unit.
#ifndef OHMIX_NETCORE_INJECTIONTERMS_H
#define OHMIX_NETCORE_INJECTIONTERMS_H

#include <algorithm>
#include <complex>
#include <cstddef>

// v_i^2 conj(Y_ii): the bus's own term.
inline std::complex<double> SelfInjection(double vi, std::complex<double> yii)
{
    return {vi * vi * yii.real(), -vi * vi * yii.imag()};
}

// The term of neighbour k: vivk = v_i v_k, yik = Y(i, k), and the cosine and
// sine of theta_ik.
inline std::complex<double> NeighbourInjection(double vivk, std::complex<double> yik, double cosine,
                                               double sine)
{
    return {vivk * (yik.real() * cosine + yik.imag() * sine),
            vivk * (yik.real() * sine - yik.imag() * cosine)};
}

// Whether the entry of a bus's neighbour list at entry names a neighbour
// listed before it, from first: a parallel branch's, counted once.
template <class Iterator>
bool RepeatsEarlier(Iterator first, Iterator entry)
{
    return std::find(first, entry, *entry) != entry;
}

// A neighbour entry's part of an injection: v_k, Y(i, k), and the cosine
// and sine of theta_ik.
struct NeighbourVoltage {
    double vk;
    std::complex<double> yik;
    double cosine, sine;
};

// The injection of a bus at magnitude vi with Y(i, i) = yii and count
// neighbour entries: its own term, then in entry order the term of every
// entry m, neighbour(m) giving its NeighbourVoltage, that repeated(m) does
// not mark as a repeat.
template <class Repeated, class Neighbour>
std::complex<double> BusInjection(double vi, std::complex<double> yii, std::size_t count,
                                  Repeated repeated, Neighbour neighbour)
{
    std::complex<double> s = SelfInjection(vi, yii);
    for (std::size_t m = 0; m < count; ++m) {
        if (repeated(m))
            continue;
        const NeighbourVoltage k = neighbour(m);
        s += NeighbourInjection(vi * k.vk, k.yik, k.cosine, k.sine);
    }
    return s;
}

#endif
