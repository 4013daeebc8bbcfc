#include <flowcore/Net.h>

#include <cmath>

#include <jama/jama_qr.h>

#include "SwingGeneration.h"

namespace {

bool AnyNaN(const std::vector<double>& values)
{
    for (double v : values)
        if (std::isnan(v))
            return true;
    return false;
}

}  // namespace

// Newton-Raphson AC power flow in polar form from the voltages held, with
// reactive limits (types 5 and 6). Each iteration solves Jac dx = Mismatch
// by QR and updates the angles of buses 1..n-1 and the magnitudes of the
// non-type-2 buses. Then the generation of every generator bus is shared
// among its generators and the line flows are computed. Returns the number
// of iterations; NRMaxIter when the limit stopped the loop or the iteration
// failed (a singular Jacobian, a mismatch that is not a number).
int Net::NewtonRaphson()
{
    int iterations = 0;
    ResetTypes();
    DelPQ();
    bool failed = AnyNaN(Mismatch_);
    while (!failed && (MaxPMis_ > NRMaxPMis_ || MaxQMis_ > NRMaxQMis_) &&
           iterations < NRMaxIter_) {
        MakeGB();
        MakeJac();
        const int s = static_cast<int>(Mismatch_.size());
        TNT::Array2D<double> rhs(s, 1, 0.0);
        for (int r = 0; r < s; ++r)
            rhs[r][0] = Mismatch_[r];
        JAMA::QR<double> qr(Jac_);
        if (!qr.isFullRank()) {
            failed = true;
            break;
        }
        const TNT::Array2D<double> dx = qr.solve(rhs);
        const int n = static_cast<int>(Buses_.size());
        for (int i = 1; i < n; ++i)
            Buses_[i].V.imag(Buses_[i].V.imag() + dx[i - 1][0]);
        int r = n - 1;
        for (int i = 1; i < n; ++i) {
            Bus& bus = Buses_[i];
            if (bus.Type != 2)
                bus.V.real(bus.V.real() + dx[r++][0]);
            else
                bus.V.real(bus.VM());
        }
        DelPQ();
        ++iterations;
        failed = AnyNaN(Mismatch_);
    }

    // Generation: the swing bus's active output, every generator bus's reactive
    // output, from its load and its injection at the final voltages.
    for (int i = 0; i < static_cast<int>(Buses_.size()); ++i) {
        Bus& bus = Buses_[i];
        if (bus.GenPtrs.empty())
            continue;
        const std::complex<double> S = bus.SumLoads() + NetInj(i);
        if (i == Swing_)
            ShareSwingGeneration(bus, S.real(), CostPAvailable_);
        if (CostQAvailable_)
            bus.DistributeGensQ(S.imag());
        else
            bus.ShareGensQ(S.imag());
        bus.SumGens();
    }
    LineFlows();
    return failed ? NRMaxIter_ : iterations;
}
