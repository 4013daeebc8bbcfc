#include "PTIBranch.h"

#include <ostream>

#include "AngleConversions.h"

double PTIBranch::GetPhaseShift() const
{
    return DegToRad(ANGLE());
}

bool PTIBranch::SetStatus(int status)
{
    ST() = status;
    return true;
}

double PTIBranch::SetRating(double mva)
{
    RATEA() = mva;
    return RATEA();
}

// The admittance getters are const for the solvers, yet a ratio of 0 must
// read 1 in the record afterwards; elements are never const objects.
double PTIBranch::EffectiveRatio() const
{
    if (RATIO() == 0.0)
        const_cast<PTIBranch*>(this)->RATIO() = 1.0;
    return RATIO();
}

// Pi model with the complex tap a = t e^(j theta) at the from end:
//   |If|   | y/t^2 + yi    -y/conj(a) | |Vf|
//   |It| = | -y/a          y + yj     | |Vt|
// with y = 1/(R + jX), yi = GI + j(B/2 + BI), yj = GJ + j(B/2 + BJ).
std::complex<double> PTIBranch::GetYij() const
{
    if (ST() == 0)
        return {};
    const double t = EffectiveRatio();
    const std::complex<double> y = 1.0 / std::complex<double>(R(), X());
    return -(y / t) * std::polar(1.0, GetPhaseShift());
}

std::complex<double> PTIBranch::GetYji() const
{
    if (ST() == 0)
        return {};
    const double t = EffectiveRatio();
    const std::complex<double> y = 1.0 / std::complex<double>(R(), X());
    return -(y / t) * std::polar(1.0, -GetPhaseShift());
}

std::complex<double> PTIBranch::GetSelfAdmittance(int busNumber) const
{
    if (ST() == 0)
        return {};
    const double t = EffectiveRatio();
    const std::complex<double> y = 1.0 / std::complex<double>(R(), X());
    if (busNumber == GetFromBus())
        return y / (t * t) + std::complex<double>(GI(), B() / 2.0 + BI());
    if (busNumber == GetToBus())
        return y + std::complex<double>(GJ(), B() / 2.0 + BJ());
    return {};
}

bool PTIBranch::operator==(const PTIBranch& o) const
{
    return I() == o.I() && J() == o.J() && CKT() == o.CKT() && R() == o.R() && X() == o.X()
        && B() == o.B() && RATEA() == o.RATEA() && RATEB() == o.RATEB() && RATEC() == o.RATEC()
        && RATIO() == o.RATIO() && ANGLE() == o.ANGLE() && GI() == o.GI() && BI() == o.BI()
        && GJ() == o.GJ() && BJ() == o.BJ() && ST() == o.ST();
}

std::ostream& operator<<(std::ostream& os, const PTIBranch& branch)
{
    return os << static_cast<const PTIBranchFields&>(branch);
}
