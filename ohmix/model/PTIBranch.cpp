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

// Pi model with the ideal transformer a = t e^(j theta) at the from end and
// the line charging jB/2 at both ends of the line side (as the raw file has
// it, so the from end's half is seen through the tap):
//   |If|   | (y + jB/2)/t^2 + yi   -y/conj(a)     | |Vf|
//   |It| = | -y/a                  y + jB/2 + yj  | |Vt|
// with y = 1/(R + jX) and the end shunts yi = GI + jBI, yj = GJ + jBJ at the
// buses themselves.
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
    const std::complex<double> charging(0.0, B() / 2.0);
    if (busNumber == GetFromBus())
        return (y + charging) / (t * t) + std::complex<double>(GI(), BI());
    if (busNumber == GetToBus())
        return y + charging + std::complex<double>(GJ(), BJ());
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
