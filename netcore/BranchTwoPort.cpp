/*
 * Builds a branch's pi-model admittances from its impedance, charging, tap and end shunts, then
 * evaluates end flows and series loss for a pair of bus voltages. FromFlow, ToFlow and SeriesLoss
 * read only what the constructor stored.
 */
#include "BranchTwoPort.h"

using Complex = BranchTwoPort::Complex;

double TapRatio(double ratio)
{
    // A ratio of 0 means no off-nominal tap, so t is 1.
    return ratio == 0.0 ? 1.0 : ratio;
}

BranchTwoPort::BranchTwoPort(double r, double x, double b, double ratio, double angle, Complex fromShunt,
                             Complex toShunt)
    : Tap(std::polar(TapRatio(ratio), angle))
{
    const double t = TapRatio(ratio);
    const Complex y = 1.0 / Complex(r, x);
    const Complex charging(0.0, b / 2.0);
    Yff = (y + charging) / (t * t) + fromShunt;
    Yft = -(y / t) * std::polar(1.0, angle);
    Ytf = -(y / t) * std::polar(1.0, -angle);
    Ytt = y + charging + toShunt;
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
    // Ytf is -(y/t) e^(-j angle), and Tap is t e^(j angle), so their negated product is exactly y.
    const Complex y = -Ytf * Tap;
    return std::norm(vf / Tap - vt) * std::conj(y);
}

double EndCharging(double b, double ratio, bool fromEnd)
{
    const double half = b / 2.0;
    if (!fromEnd)
        return half;
    const double t = TapRatio(ratio);
    // For example, b = 0.04 with ratio 0.5 gives 0.02 / 0.25 = 0.08.
    return half / (t * t);
}

Complex EndShunt(double b, double ratio, Complex end, bool fromEnd)
{
    return Complex(0.0, EndCharging(b, ratio, fromEnd)) + end;
}
