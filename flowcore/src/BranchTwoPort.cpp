#include "BranchTwoPort.h"

namespace {

using Complex = std::complex<double>;

}  // namespace

BranchTwoPort::BranchTwoPort(const Branch& branch, double angle)
    : Series(1.0 / Complex(branch.R(), branch.X())),
      Tap(std::polar(branch.RATIO() == 0.0 ? 1.0 : branch.RATIO(), angle))
{
    const Complex jb(0.0, branch.B() / 2.0);
    Yff = (Series + jb) / std::norm(Tap) + Complex(branch.GI(), branch.BI());
    Ytt = Series + jb + Complex(branch.GJ(), branch.BJ());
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
