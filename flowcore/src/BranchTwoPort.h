#ifndef FLOWCORE_BRANCHTWOPORT_H
#define FLOWCORE_BRANCHTWOPORT_H

#include <complex>

#include <flowcore/Branch.h>

// The pi model of a branch as the bus admittance matrix holds it: the ideal
// transformer tap = t e^(j angle) at the from end (t = RATIO, 1 for RATIO 0),
// the series admittance y = 1/(R + jX) and the line charging jb = jB/2 at
// both ends of the line side, the end shunts y_i = GI + jBI and
// y_j = GJ + jBJ at the buses themselves:
//   |If|   | (y + jb)/|tap|^2 + y_i   -y/conj(tap)  | |Vf|
//   |It| = | -y/tap                   y + jb + y_j  | |Vt|
// A positive angle lets the from bus's voltage lead. Per unit.
struct BranchTwoPort {
    std::complex<double> Yff, Yft, Ytf, Ytt;
    std::complex<double> Series;  // y
    std::complex<double> Tap;

    BranchTwoPort(const Branch& branch, double angle);

    // Power leaving the from end and the to end into the branch.
    std::complex<double> FromFlow(std::complex<double> vf, std::complex<double> vt) const;
    std::complex<double> ToFlow(std::complex<double> vf, std::complex<double> vt) const;
    // Series loss |I|^2 (R + jX) = |Vf/tap - Vt|^2 conj(y).
    std::complex<double> SeriesLoss(std::complex<double> vf, std::complex<double> vt) const;
};

// The off-nominal ratio t: RATIO, 1 where RATIO is 0.
double TapRatio(const Branch& branch);

// What the branch puts between the bus at one end and ground, as Yff and Ytt
// hold it beside the series part: the charging b = B/2, over t^2 at the from
// end, and the end shunt y_i or y_j. Per unit.
double EndCharging(const Branch& branch, bool fromEnd);
std::complex<double> EndShunt(const Branch& branch, bool fromEnd);

#endif
