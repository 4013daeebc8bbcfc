/*
 * Adapts a branch record to the scalar-argument forms of BranchTwoPort, EndCharging and EndShunt.
 * It passes R, X, B and RATIO, along with each end's own shunt (GI + jBI at the from end, GJ + jBJ
 * at the to end), as complex values.
 */
#include "BranchTwoPortOf.h"

namespace {

using Complex = std::complex<double>;

Complex EndOwnShunt(const Branch& branch, bool fromEnd)
{
    return fromEnd ? Complex(branch.GI(), branch.BI()) : Complex(branch.GJ(), branch.BJ());
}

}  // namespace

BranchTwoPort TwoPortOf(const Branch& branch, double angle)
{
    return BranchTwoPort(branch.R(), branch.X(), branch.B(), branch.RATIO(), angle, EndOwnShunt(branch, true),
                         EndOwnShunt(branch, false));
}

double EndCharging(const Branch& branch, bool fromEnd)
{
    return EndCharging(branch.B(), branch.RATIO(), fromEnd);
}

Complex EndShunt(const Branch& branch, bool fromEnd)
{
    return EndShunt(branch.B(), branch.RATIO(), EndOwnShunt(branch, fromEnd), fromEnd);
}
