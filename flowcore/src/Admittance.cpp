/*
 * Keeps a sparse complex bus admittance matrix as one unsorted list of (column, value) per row,
 * each seeded with its diagonal. DenseAdmittancePart expands the real or the imaginary part into a
 * dense array on demand and caches it until Changed is called.
 */
#include <flowcore/Admittance.h>
#include <flowcore/NetError.h>

#include <algorithm>
#include <climits>
#include <string>

void Admittance::Reset(int size)
{
    Reset(std::vector<std::size_t>(size, 1));
}

void Admittance::Reset(const std::vector<std::size_t>& rowEntries)
{
    const int size = static_cast<int>(rowEntries.size());
    rows_.assign(size, {});
    for (int a = 0; a < size; ++a) {
        rows_[a].reserve(std::max<std::size_t>(rowEntries[a], 1));
        // Each row starts with its diagonal at 0, so the diagonal exists even for a bus with no
        // branches and is the first element At and Entry scan.
        rows_[a].push_back({a, 0.0});
    }
}

std::complex<double> Admittance::At(int a, int b) const
{
    // Linear scan of one row; a missing column reads as 0 and nothing is inserted.
    for (const Element& e : rows_[a])
        if (e.Column == b)
            return e.Value;
    return 0.0;
}

std::complex<double>& Admittance::Entry(int a, int b)
{
    std::vector<Element>& row = rows_[a];
    for (Element& e : row)
        if (e.Column == b)
            return e.Value;
    // A missing column is appended at 0 so the caller can add to it. Another append to the same
    // row may reallocate the vector and invalidate the returned reference.
    row.push_back({b, 0.0});
    return row.back().Value;
}

void DenseAdmittancePart::Changed()
{
    stale_ = true;
    dense_ = TNT::Array2D<double>();
}

// Every position not entered stays 0, as in the dense matrix formed directly.
const TNT::Array2D<double>& DenseAdmittancePart::Dense() const
{
    if (stale_) {
        const int n = y_.Size();
        dense_ = TNT::Array2D<double>();
        // Checking n against INT_MAX / n before allocating keeps n * n from overflowing int;
        // max(n, 1) avoids dividing by zero when n is 0.
        if (n > INT_MAX / std::max(n, 1))
            NetError(__FILE__, __LINE__, "Network too large for a dense admittance matrix: " +
                                             std::to_string(n) + " buses.");
        else if (n > 0) {
            dense_ = TNT::Array2D<double>(n, n, 0.0);
            y_.ForEachEntry([this](int a, int b, std::complex<double> y) {
                dense_[a][b] = part_ == Part::G ? y.real() : y.imag();
            });
        }
        // The cache is marked fresh even after the size error, so the empty array is returned
        // until Changed is called again.
        stale_ = false;
    }
    return dense_;
}
