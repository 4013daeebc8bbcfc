// LU factorisation of the interior-point method's regularised Newton
// matrices K = [M E^T; E -D] (M positive definite, D small and positive),
// scaled to a unit diagonal. Quasi-definite: every symmetric order has
// pivots, so the factors are first sought without any search, in 2 x 2
// blocks that pair each row of E with a primal unknown (PrimalDualBlocks,
// StaticPivotLU) in an AMD order: several times faster, and more accurate
// near the solution, where the barrier's weights span many decades: a pair
// eliminated together keeps the primal diagonal that a dual pivot -d taken
// alone would swamp. Once a pivot block vanishes outright, or where no
// pairing exists, KLU factors this pattern's matrices (GuardedKLU), with
// threshold pivots that favour the diagonal of its own fill-reducing order.
// Each pattern is analysed once; every factorisation of new values reuses it.
#ifndef FLOWCORE_NUMERIC_QUASIDEFINITELU_H
#define FLOWCORE_NUMERIC_QUASIDEFINITELU_H

#include "PrimalDualBlocks.h"

#include <GuardedKLU.h>
#include <StaticPivotLU.h>

#include <vector>

class QuasiDefiniteLU {
public:
    // The pattern in compressed columns: rows[start[j] .. start[j + 1]) of
    // column j, ascending, the diagonal among them; the first `primal`
    // unknowns are M's.
    QuasiDefiniteLU(int size, int primal, std::vector<int> start, std::vector<int> rows);
    QuasiDefiniteLU(const QuasiDefiniteLU&) = delete;
    QuasiDefiniteLU& operator=(const QuasiDefiniteLU&) = delete;

    // Factors K's values (in the pattern's order); false on a zero pivot.
    bool Factor(const std::vector<double>& values);
    // Whether the last Factor's factors are the block ones.
    bool BlockFactored() const { return blockFactored_; }
    // Solves K x = b in place after a successful Factor.
    void Solve(std::vector<double>& b);

private:
    // scale_ to a unit diagonal, and scaled_: the values of the scaled K.
    void ScaleToUnitDiagonal(const std::vector<double>& values);
    bool FactorPivoting();

    int size_, primal_;
    std::vector<int> start_, rows_;
    std::vector<int> diagonal_; // each column's diagonal entry, or -1
    std::vector<double> scale_, scaled_;
    // The block factorisation: paired at the first Factor, then tried until a pivot fails.
    bool pairingTried_ = false, blockFirst_ = false, blockFactored_ = false;
    PrimalDualBlocks blocks_;
    StaticPivotLU<2> static_;
    std::vector<double> blocked_, blockedSolution_; // K's values and a solution in the blocked layout
    // KLU, analysed when first needed.
    GuardedKLU klu_;
};

#endif
