#include "QuasiDefiniteLU.h"

#include <utility>

QuasiDefiniteLU::QuasiDefiniteLU(int size, std::vector<int> start, std::vector<int> rows)
    : size_(size), start_(std::move(start)), rows_(std::move(rows))
{
    klu_defaults(&common_);
    common_.tol = 1e-12; // diagonal pivots unless one has all but vanished
    common_.btf = 0;
    symbolic_ = klu_analyze(size_, start_.data(), rows_.data(), &common_);
}

QuasiDefiniteLU::~QuasiDefiniteLU()
{
    if (numeric_)
        klu_free_numeric(&numeric_, &common_);
    if (symbolic_)
        klu_free_symbolic(&symbolic_, &common_);
}

bool QuasiDefiniteLU::Factor(const std::vector<double>& values)
{
    if (!symbolic_)
        return false;
    std::vector<double> copy(values);
    if (numeric_ && klu_refactor(start_.data(), rows_.data(), copy.data(), symbolic_, numeric_, &common_) &&
        common_.status == KLU_OK)
        return true;
    if (numeric_)
        klu_free_numeric(&numeric_, &common_);
    numeric_ = klu_factor(start_.data(), rows_.data(), copy.data(), symbolic_, &common_);
    return numeric_ != nullptr && common_.status == KLU_OK;
}

void QuasiDefiniteLU::Solve(std::vector<double>& b)
{
    klu_solve(symbolic_, numeric_, size_, 1, b.data(), &common_);
}
