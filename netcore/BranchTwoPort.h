// The pi model of a branch as the bus admittance matrix holds it, shared by
// both network models: the ideal transformer tap a = t e^(j angle) at the
// from end (t the ratio as TapRatio reads it), the series admittance
// y = 1/(R + jX), the line charging jB/2 at both ends of the line side (so
// the from end's half is seen through the tap), and the end shunts
// y_i = GI + jBI and y_j = GJ + jBJ at the buses themselves:
//   |If|   | (y + jB/2)/t^2 + y_i   -y/conj(a)     | |Vf|
//   |It| = | -y/a                   y + jB/2 + y_j | |Vt|
// A positive angle lets the from bus's voltage lead. Per unit, radians.
#ifndef OHMIX_NETCORE_BRANCHTWOPORT_H
#define OHMIX_NETCORE_BRANCHTWOPORT_H

#include <complex>

// The off-nominal ratio t of a branch: ratio, 1 where ratio is 0.
double TapRatio(double ratio);

struct BranchTwoPort {
    using Complex = std::complex<double>;

    // A two-port that joins nothing (a branch out of service): every
    // admittance 0 and the tap 1, so its flows and loss are 0.
    BranchTwoPort() = default;
    // r, x: the series impedance; b: the total line charging; ratio and
    // angle: the tap; fromShunt, toShunt: y_i and y_j.
    BranchTwoPort(double r, double x, double b, double ratio, double angle, Complex fromShunt,
                  Complex toShunt);

    // Power leaving the from end and the to end into the branch.
    Complex FromFlow(Complex vf, Complex vt) const;
    Complex ToFlow(Complex vf, Complex vt) const;
    // Series loss |I|^2 (R + jX) = |Vf/a - Vt|^2 conj(y), with y read back
    // as -Ytf a, in the rounding of the admittance the flows see.
    Complex SeriesLoss(Complex vf, Complex vt) const;

    Complex Yff, Yft, Ytf, Ytt;
    Complex Tap = 1.0;  // a
};

// What a branch puts between the bus at one end and ground beside its series
// part, as Yff and Ytt hold it: the charging B/2, over t^2 at the from end,
// and, with the end shunt `end` (y_i or y_j), the whole end shunt.
double EndCharging(double b, double ratio, bool fromEnd);
std::complex<double> EndShunt(double b, double ratio, std::complex<double> end, bool fromEnd);

#endif
