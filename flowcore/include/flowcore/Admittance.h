#ifndef FLOWCORE_ADMITTANCE_H
#define FLOWCORE_ADMITTANCE_H

#include <complex>
#include <vector>

#include <tnt/tnt_array2d.h>

// The bus admittance matrix Y = G + jB of a network, n x n over internal bus
// indices, held by its entries: per row the diagonal first, then the other
// columns in the order they were first entered. A network's Y has the
// diagonal and one entry per neighbouring bus in each row, so a row is short
// and a look-up walks it.
class Admittance {
public:
    using Complex = std::complex<double>;

    // size x size of zeros.
    void Reset(int size);
    // The same, with room for rowEntries[a] entries in row a (one size
    // per row), so rows that get no more entries than that grow in place.
    void Reset(const std::vector<std::size_t>& rowEntries);
    int Size() const { return static_cast<int>(rows_.size()); }

    // Y[a][b] += y and Y[a][b] = y (a, b below Size()).
    void Add(int a, int b, Complex y) { Entry(a, b) += y; }
    void Set(int a, int b, Complex y) { Entry(a, b) = y; }

    // Y[a][b]; 0 where nothing was entered.
    Complex At(int a, int b) const;

    // Calls use(a, b, y) for every entry held, row by row.
    template <class Use>
    void ForEachEntry(Use use) const
    {
        for (int a = 0; a < Size(); ++a)
            for (const Element& e : rows_[a])
                use(a, e.Column, e.Value);
    }

private:
    struct Element {
        int Column;
        Complex Value;
    };
    Complex& Entry(int a, int b);

    std::vector<std::vector<Element>> rows_;
};

// The real part (G) or the imaginary part (B) of an Admittance as a dense
// TNT matrix, formed from the entries on the first read after Changed() and
// kept until the next Changed(), which lets it go.
class DenseAdmittancePart {
public:
    enum class Part { G, B };

    DenseAdmittancePart(const Admittance& y, Part part) : y_(y), part_(part) {}
    DenseAdmittancePart(const DenseAdmittancePart&) = delete;
    DenseAdmittancePart& operator=(const DenseAdmittancePart&) = delete;

    void Changed();
    const TNT::Array2D<double>& Dense() const;

private:
    const Admittance& y_;
    Part part_;
    mutable bool stale_ = true;
    mutable TNT::Array2D<double> dense_;
};

#endif
