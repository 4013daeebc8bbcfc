#include <flowcore/Net.h>

#include <algorithm>
#include <cmath>

// Steps the phase-shift angles (from 0, in fifths of STEP, within RMI..RMA)
// until the active flow I -> J of every shifter lies within the widest half
// band (VMA - VMI) / 2 of its target (VMA + VMI) / 2, at the present bus
// voltages. At most N passes, N the largest (RMA - RMI) / STEP; returns true
// when the flows settled before that, false otherwise or when N is 0.
// The flow measured is that of the shifter's own branch (ShifterBranches)
// at bus I, so a parallel branch listed first does not steer it. A shifter
// with STEP 0 or less, an unknown bus or no branch of its own never moves.
// G and B follow every change of the angles, the reset to 0 included.
bool Net::SetPhaseShifters()
{
    std::fill(PSAngles_.begin(), PSAngles_.end(), 0.0);
    UpdateGB();
    const std::vector<int> turned = ShifterBranches();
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
            if (ps.STEP() <= 0.0 || i < 0 || j < 0 || turned[p] < 0)
                continue;
            const Bus& from = Buses_[i];
            const Bus& to = Buses_[j];
            // The branch runs from bus I (ShifterBranches matches I, J in order).
            const Branch* own = &Branches_[turned[p]];
            const auto at = std::find(from.BranchPtrs.begin(), from.BranchPtrs.end(), own);
            const std::size_t m = static_cast<std::size_t>(at - from.BranchPtrs.begin());
            if (m >= from.Flows.size())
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
