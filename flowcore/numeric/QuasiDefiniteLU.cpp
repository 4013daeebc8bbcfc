#include "QuasiDefiniteLU.h"

#include <cmath>
#include <utility>

namespace {

// The block factorisation's pivot tolerance (StaticPivotLU::Factor). The
// blocks [m e; e -d] of K are quasi-definite too, their inverses free of
// cancellation however small their determinant. Near a congested solution
// pivot blocks of 1e-15 against their row and column are met while the
// blocks still solve well, whereas KLU's diagonal pivots, eliminating a dual
// unknown alone, grow its factors by ~1e9 and lose M: only a pivot block
// that has vanished to this tolerance, or a factor grown past its inverse,
// hands the matrix to KLU.
const double BlockPivotTolerance = 1e-30;

} // namespace

QuasiDefiniteLU::QuasiDefiniteLU(int size, int primal, std::vector<int> start, std::vector<int> rows)
    : size_(size), primal_(primal), start_(std::move(start)), rows_(std::move(rows)),
      klu_(1e-12) // diagonal pivots unless one has all but vanished
{
    diagonal_.assign(size_, -1);
    for (int j = 0; j < size_; ++j)
        for (int e = start_[j]; e < start_[j + 1]; ++e)
            if (rows_[e] == j)
                diagonal_[j] = e;
}

void QuasiDefiniteLU::ScaleToUnitDiagonal(const std::vector<double>& values)
{
    scale_.resize(size_);
    for (int j = 0; j < size_; ++j) {
        const double d = diagonal_[j] < 0 ? 0.0 : std::fabs(values[diagonal_[j]]);
        scale_[j] = d > 0.0 ? 1.0 / std::sqrt(d) : 1.0;
    }
    scaled_.resize(values.size());
    for (int j = 0; j < size_; ++j)
        for (int e = start_[j]; e < start_[j + 1]; ++e)
            scaled_[e] = values[e] * scale_[rows_[e]] * scale_[j];
}

bool QuasiDefiniteLU::Factor(const std::vector<double>& values)
{
    ScaleToUnitDiagonal(values);
    if (!pairingTried_) {
        pairingTried_ = true;
        blockFirst_ = blocks_.Pair(size_, primal_, start_, rows_, scaled_) &&
                      static_.Analyse(blocks_.Size(), blocks_.Start(), blocks_.Rows());
    }
    if (blockFirst_) {
        blocks_.Values(scaled_, blocked_);
        blockFactored_ = static_.Factor(blocked_, BlockPivotTolerance);
        if (blockFactored_)
            return true;
        blockFirst_ = false;
    }
    return FactorPivoting();
}

bool QuasiDefiniteLU::FactorPivoting()
{
    if (!klu_.Analysed() && !klu_.Analyse(size_, start_.data(), rows_.data()))
        return false;
    return klu_.Factor(start_.data(), rows_.data(), scaled_.data());
}

void QuasiDefiniteLU::Solve(std::vector<double>& b)
{
    if (blockFactored_) {
        blocks_.ToBlocks(b, scale_, blockedSolution_);
        static_.Solve(blockedSolution_.data());
        blocks_.FromBlocks(blockedSolution_, scale_, b);
        return;
    }
    for (int i = 0; i < size_; ++i)
        b[i] *= scale_[i];
    klu_.Solve(b.data(), 1);
    for (int i = 0; i < size_; ++i)
        b[i] *= scale_[i];
}
