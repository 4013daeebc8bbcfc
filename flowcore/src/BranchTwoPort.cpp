/*
 * Builds the pi-model two-port of a branch from its record and gives the complex power entering
 * each end and the series loss for given terminal voltages.
 */
#include "BranchTwoPort.h"

namespace {

using Complex = std::complex<double>;

}  // namespace

BranchTwoPort::BranchTwoPort(const Branch& branch, double angle)
    : Series(1.0 / Complex(branch.R(), branch.X())), Tap(std::polar(TapRatio(branch), angle))
{
    const double t = TapRatio(branch);
    // Dividing by t squared is the same as dividing by |Tap|^2, because the polar form has
    // magnitude t whatever the angle.
    Yff = Series / (t * t) + EndShunt(branch, true);
    Ytt = Series + EndShunt(branch, false);
    // The off-diagonals use conj(Tap) and Tap, so a nonzero angle makes Yft differ from Ytf.
    Yft = -Series / std::conj(Tap);
    Ytf = -Series / Tap;
}

Complex BranchTwoPort::FromFlow(Complex vf, Complex vt) const
{
    return vf * std::conj(Yff * vf + Yft * vt);
}

Complex BranchTwoPort::ToFlow(Complex vf, Complex vt) const
{
    return vt * std::conj(Ytf * vf + Ytt * vt);
}

Complex BranchTwoPort::SeriesLoss(Complex vf, Complex vt) const
{
    return std::norm(vf / Tap - vt) * std::conj(Series);
}

double TapRatio(const Branch& branch)
{
    return branch.RATIO() == 0.0 ? 1.0 : branch.RATIO();
}

double EndCharging(const Branch& branch, bool fromEnd)
{
    const double half = branch.B() / 2.0;
    if (!fromEnd)
        return half;
    const double t = TapRatio(branch);
    // For example, B = 0.2 and RATIO = 1.1 give 0.1 at the to end and 0.1 / 1.21 ≈ 0.0826 at the
    // from end.
    return half / (t * t);
}

Complex EndShunt(const Branch& branch, bool fromEnd)
{
    const Complex end = fromEnd ? Complex(branch.GI(), branch.BI()) : Complex(branch.GJ(), branch.BJ());
    return Complex(0.0, EndCharging(branch, fromEnd)) + end;
}
