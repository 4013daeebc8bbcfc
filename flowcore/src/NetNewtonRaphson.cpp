#include <flowcore/Net.h>

#include <cmath>
#include <utility>

#include <SparseLU.h>

#include "JacobianEntries.h"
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
// reactive limits (types 5 and 6). Each iteration runs DelPQ, solves
// J dx = Mismatch with the sparse LU of the Jacobian J assembled from the
// network's structure (the entries MakeJac holds; Jac() forms the dense
// matrix of the last iteration when read) and updates the angles of buses
// 1..n-1 and the magnitudes of the non-type-2 buses. Then the generation of
// every generator bus is shared among its generators and the line flows are
// computed. Returns the number of iterations; NRMaxIter when the limit
// stopped the loop or the iteration failed (a singular Jacobian, a mismatch
// that is not a number).
int Net::NewtonRaphson()
{
    int iterations = 0;
    ResetTypes();
    DelPQ();
    bool failed = AnyNaN(Mismatch_);
    while (!failed && (MaxPMis_ > NRMaxPMis_ || MaxQMis_ > NRMaxQMis_) &&
           iterations < NRMaxIter_) {
        MakeGB();
        DelPQ();
        SparseMatrix jacobian = AssembleJacobian(*this);
        SparseLU lu(jacobian);
        HoldJac(std::move(jacobian));  // Jac() of the last iteration, also a singular one
        if (lu.Singular()) {
            failed = true;
            break;
        }
        std::vector<double> dx = Mismatch_;
        lu.Solve(dx, 1);
        const int n = static_cast<int>(Buses_.size());
        for (int i = 1; i < n; ++i)
            Buses_[i].V.imag(Buses_[i].V.imag() + dx[i - 1]);
        int r = n - 1;
        for (int i = 1; i < n; ++i) {
            Bus& bus = Buses_[i];
            if (bus.Type != 2)
                bus.V.real(bus.V.real() + dx[r++]);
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
