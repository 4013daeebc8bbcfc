#include "PTIBranch.h"

#include <ostream>

#include <BranchTwoPort.h>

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

// The pi model of BranchTwoPort.h on the record, in per unit as it holds R,
// X, B, GI, BI, GJ, BJ.
BranchTwoPort PTIBranch::TwoPort() const
{
    if (ST() == 0)
        return {};
    return BranchTwoPort(R(), X(), B(), EffectiveRatio(), GetPhaseShift(), {GI(), BI()}, {GJ(), BJ()});
}

std::complex<double> PTIBranch::GetYij() const
{
    return TwoPort().Yft;
}

std::complex<double> PTIBranch::GetYji() const
{
    return TwoPort().Ytf;
}

std::complex<double> PTIBranch::GetSelfAdmittance(int busNumber) const
{
    const BranchTwoPort pi = TwoPort();
    if (busNumber == GetFromBus())
        return pi.Yff;
    if (busNumber == GetToBus())
        return pi.Ytt;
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
