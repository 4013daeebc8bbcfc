#include <flowcore/Net.h>

#include <algorithm>
#include <cmath>

// Steps the phase-shift angles (from 0, in fifths of STEP, within RMI..RMA)
// until the active flow I -> J of every shifter lies within the widest half
// band (VMA - VMI) / 2 of its target (VMA + VMI) / 2, at the present bus
// voltages. At most N passes, N the largest (RMA - RMI) / STEP; returns true
// when the flows settled before that, false otherwise or when N is 0.
// A shifter with STEP 0 or less, an unknown bus or no branch between its
// buses never moves.
bool Net::SetPhaseShifters()
{
    std::fill(PSAngles_.begin(), PSAngles_.end(), 0.0);
    int passLimit = 0;
    double tolerance = 0.0;
    for (const PTITransformerAdjustment& ps : PhaseShifters_) {
        if (ps.STEP() > 0.0) {
            const double steps = (ps.RMA() - ps.RMI()) / ps.STEP();
            if (steps > passLimit)
                passLimit = static_cast<int>(std::min(steps, 1.0e9));
        }
        tolerance = std::max(tolerance, (ps.VMA() - ps.VMI()) / (2.0 * PBase_));
    }
    NetInj();
    LineFlows();
    if (passLimit == 0)
        return false;

    double passError = 100.0;
    for (int pass = 0;;) {
        if (passError <= tolerance)
            return true;
        passError = 0.0;
        NetInj();
        LineFlows();
        for (std::size_t p = 0; p < PhaseShifters_.size(); ++p) {
            const PTITransformerAdjustment& ps = PhaseShifters_[p];
            const int i = BusIndexOf(ps.I());
            const int j = BusIndexOf(ps.J());
            if (ps.STEP() <= 0.0 || i < 0 || j < 0)
                continue;
            const Bus& from = Buses_[i];
            const Bus& to = Buses_[j];
            // Measured flow: the first branch entry of bus i towards bus j.
            const auto far = std::find_if(from.Neighbours.begin(), from.Neighbours.end(),
                                          [&](int k) { return Buses_[k].Index == j; });
            const std::size_t m = static_cast<std::size_t>(far - from.Neighbours.begin());
            if (far == from.Neighbours.end() || m >= from.Flows.size())
                continue;
            const double flow = from.Flows[m].real();
            const double delta = DegToRad(ps.STEP()) / 5.0;
            const double hi = DegToRad(ps.RMA());
            const double lo = DegToRad(ps.RMI());
            const double target = (ps.VMA() / PBase_ + ps.VMI() / PBase_) * 0.5;
            const double error = std::abs(target - flow);
            const std::complex<double> ys = PSAdmittances_[p];
            double& phi = PSAngles_[p];
            // Flow change of half a step: |y_s| v_i v_j sin(t_i - t_j - arg y_s - phi) d / 2.
            const double halfStep = std::abs(std::abs(ys) * from.V.real() * to.V.real() *
                                             std::sin(from.V.imag() - to.V.imag() - std::arg(ys) - phi) *
                                             delta * 0.5);
            if (halfStep > error)
                continue;
            phi += flow >= target ? delta : -delta;
            passError = std::max(passError, error);
            if (phi > hi)
                phi = hi;
            else if (phi < lo)
                phi = lo;
        }
        UpdateGB();
        if (++pass >= passLimit)
            return false;
    }
}
