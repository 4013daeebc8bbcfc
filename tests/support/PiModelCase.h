#ifndef OHMIX_TESTS_SUPPORT_PIMODELCASE_H
#define OHMIX_TESTS_SUPPORT_PIMODELCASE_H

// The solution of tests/data/three-bus-pi.raw, worked out by hand (a
// Newton-Raphson solve of the three-bus pi model outside both network
// models, to 1e-15 pu), in MW, Mvar, per unit and degrees on 100 MVA.
//
//   1 ---- line R 0.01, X 0.06, B 0.02 ---- 2 (30 + j10 MW, 10 + 5 Mvar caps)
//    \                                      |
//     line R 0.02, X 0.10, B 0.03     transformer 1.02 : 1 at bus 2,
//      \                              R 0.004, X 0.08, B 0.04
//       ------------------------------- 3 (60 + j4 MW)
//
// Each branch: Yff = (y + jB/2)/t^2, Yft = Ytf = -y/t, Ytt = y + jB/2.

namespace pimodel {

struct BusVoltage {
    int Bus;
    double Magnitude, AngleDegrees;
};

struct BranchFlow {
    int From, To;
    double FromP, FromQ, ToP, ToQ;   // leaving each end into the branch
    double LossP, LossQ;             // series I^2 R, I^2 X
};

inline const char* const RawFile = "three-bus-pi.raw";

inline const BusVoltage Voltages[] = {
    {1, 1.020000000, 0.000000000},
    {2, 1.022701815, -1.607078833},
    {3, 1.005513668, -2.370863897},
};

inline const BranchFlow Flows[] = {
    {1, 2, 46.807344, -12.750847, -46.583578, 12.007124, 0.223766, 1.342596},
    {1, 3, 43.806128, 5.332172, -43.428103, -6.519233, 0.378025, 1.890126},
    {2, 3, 16.583578, -6.318339, -16.571897, 2.519233, 0.011681, 0.233618},
};

// Generation of the swing bus, and the losses: generation less the 90 MW load.
constexpr double SwingP = 90.613472, SwingQ = -7.418675;
constexpr double LossP = 0.613472, LossQ = 3.466340;

// Figures are given to 1e-6.
constexpr double Tolerance = 2e-6;

} // namespace pimodel

#endif
