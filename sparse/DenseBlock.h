#ifndef OHMIX_SPARSE_DENSEBLOCK_H
#define OHMIX_SPARSE_DENSEBLOCK_H

#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A dense N x N block of a block-sparse matrix (N = 1 or 2), row by row, and
// the arithmetic the block factorisation needs, unrolled for the size.
template <int N>
struct DenseBlock {
    static_assert(N == 1 || N == 2, "blocks of one or two unknowns");
    using Vector = std::array<double, N>;

    std::array<double, N * N> Entry{};

    // Whether every entry is within bound in magnitude (false for NaN).
    bool Within(double bound) const
    {
        bool within = true;
        for (double e : Entry)
            within &= std::fabs(e) <= bound;
        return within;
    }
};

// Products, written out for each size: the factorisation's inner loop.
// x -= a b
inline void SubtractProduct(DenseBlock<1>& x, const DenseBlock<1>& a, const DenseBlock<1>& b)
{
    x.Entry[0] -= a.Entry[0] * b.Entry[0];
}

inline void SubtractProduct(DenseBlock<2>& x, const DenseBlock<2>& a, const DenseBlock<2>& b)
{
    const auto& p = a.Entry;
    const auto& q = b.Entry;
#if defined(__SSE2__)
    // A row at a time in paired arithmetic: the same operations in the same
    // order as below, so the same results.
    const __m128d q01 = _mm_loadu_pd(&q[0]);
    const __m128d q23 = _mm_loadu_pd(&q[2]);
    const __m128d row0 = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(p[0]), q01), _mm_mul_pd(_mm_set1_pd(p[1]), q23));
    const __m128d row1 = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(p[2]), q01), _mm_mul_pd(_mm_set1_pd(p[3]), q23));
    _mm_storeu_pd(&x.Entry[0], _mm_sub_pd(_mm_loadu_pd(&x.Entry[0]), row0));
    _mm_storeu_pd(&x.Entry[2], _mm_sub_pd(_mm_loadu_pd(&x.Entry[2]), row1));
#else
    const std::array<double, 4> r{p[0] * q[0] + p[1] * q[2], p[0] * q[1] + p[1] * q[3],
                                  p[2] * q[0] + p[3] * q[2], p[2] * q[1] + p[3] * q[3]};
    for (int e = 0; e < 4; ++e)
        x.Entry[e] -= r[e];
#endif
}

template <int N>
inline DenseBlock<N> Product(const DenseBlock<N>& a, const DenseBlock<N>& b)
{
    DenseBlock<N> p;
    SubtractProduct(p, a, b);
    for (double& e : p.Entry)
        e = -e;
    return p;
}

// x -= a v
inline void SubtractProduct(DenseBlock<1>::Vector& x, const DenseBlock<1>& a,
                            const DenseBlock<1>::Vector& v)
{
    x[0] -= a.Entry[0] * v[0];
}

inline void SubtractProduct(DenseBlock<2>::Vector& x, const DenseBlock<2>& a,
                            const DenseBlock<2>::Vector& v)
{
    x[0] -= a.Entry[0] * v[0] + a.Entry[1] * v[1];
    x[1] -= a.Entry[2] * v[0] + a.Entry[3] * v[1];
}

template <int N>
inline typename DenseBlock<N>::Vector Product(const DenseBlock<N>& a,
                                              const typename DenseBlock<N>::Vector& v)
{
    typename DenseBlock<N>::Vector p{};
    SubtractProduct(p, a, v);
    for (double& e : p)
        e = -e;
    return p;
}

// A lower bound of a's smallest singular value: |a| for one unknown,
// |det a| / ||a||_F for two.
inline double SmallestSingularValueBound(const DenseBlock<1>& a)
{
    return std::fabs(a.Entry[0]);
}

inline double SmallestSingularValueBound(const DenseBlock<2>& a)
{
    const auto& e = a.Entry;
    const double norm = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]);
    return norm > 0.0 ? std::fabs(e[0] * e[3] - e[1] * e[2]) / norm : 0.0;
}

// inverse := a^-1; false when a is singular or the inverse is not finite.
inline bool Invert(const DenseBlock<1>& a, DenseBlock<1>& inverse)
{
    inverse.Entry[0] = 1.0 / a.Entry[0];
    return a.Entry[0] != 0.0 && std::isfinite(inverse.Entry[0]);
}

inline bool Invert(const DenseBlock<2>& a, DenseBlock<2>& inverse)
{
    const auto& e = a.Entry;
    const double det = e[0] * e[3] - e[1] * e[2];
    if (det == 0.0)
        return false;
    inverse.Entry = {e[3] / det, -e[1] / det, -e[2] / det, e[0] / det};
    for (double v : inverse.Entry)
        if (!std::isfinite(v))
            return false;
    return true;
}

#endif
