// LU factorisation of the interior-point method's regularised Newton
// matrices [M E^T; E -dI] (M positive definite): quasi-definite, so the
// diagonal pivots of a fill-reducing order are stable and KLU is told to take
// them (no partial pivoting, which would break the order's sparsity). The
// pattern is analysed once; every factorisation of new values reuses it.
#ifndef FLOWCORE_NUMERIC_QUASIDEFINITELU_H
#define FLOWCORE_NUMERIC_QUASIDEFINITELU_H

#include <klu.h>

#include <vector>

class QuasiDefiniteLU {
public:
    // The pattern in compressed columns: rows[start[j] .. start[j + 1]) of column j, ascending.
    QuasiDefiniteLU(int size, std::vector<int> start, std::vector<int> rows);
    ~QuasiDefiniteLU();
    QuasiDefiniteLU(const QuasiDefiniteLU&) = delete;
    QuasiDefiniteLU& operator=(const QuasiDefiniteLU&) = delete;

    // Factors the values (in the pattern's order); false on a zero pivot.
    bool Factor(const std::vector<double>& values);
    // Solves A x = b in place after a successful Factor.
    void Solve(std::vector<double>& b);

private:
    int size_;
    std::vector<int> start_, rows_;
    klu_common common_;
    klu_symbolic* symbolic_ = nullptr;
    klu_numeric* numeric_ = nullptr;
};

#endif
