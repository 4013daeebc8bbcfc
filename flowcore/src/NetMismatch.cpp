#include <flowcore/Net.h>
#include <flowcore/NetError.h>

#include "NetCouplings.h"
#include "NetInternals.h"
#include "NetJacobianEntries.h"

#include <MismatchMaxima.h>
#include <NewtonStepper.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <BusTypes.h>

// Mismatch = scheduled - computed injection at the present voltages and bus
// types: first P of buses 1..n-1, then Q of those whose type is not 2 (NumPQ
// of them); JacIndx names each entry's bus. An isolated bus (BusIsolation.h)
// keeps its entries, at 0. MaxPMis and MaxQMis are the largest absolute
// values, NaN when one is NaN. The bus types are left alone: Newton-Raphson switches them between
// its rounds (NetReactiveLimits.cpp).
bool Net::DelPQ()
{
    Internals_->GatherCouplings(*this);
    return MismatchAtCouplings();
}

bool Net::MismatchAtCouplings()
{
    BusCouplings& couplings = Internals_->couplings;
    RefreshCouplings(couplings, *this);
    const int n = static_cast<int>(Buses_.size());
    for (int i = 1; i < n; ++i)
        Buses_[i].Inj = couplings.Injection(i);
    JacIndx_.clear();
    Mismatch_.clear();
    MaxPMis_ = 0.0;
    MaxQMis_ = 0.0;
    NumPQ_ = 0;
    const std::vector<std::complex<double>>& loads = couplings.loads;
    const std::vector<char>& isolated = couplings.isolated;
    for (int i = 1; i < n; ++i) {
        const Bus& bus = Buses_[i];
        const double mis = isolated[i] ? 0.0 : bus.GenSum.real() - loads[i].real() - bus.Inj.real();
        Mismatch_.push_back(mis);
        JacIndx_.push_back(i);
        MaxPMis_ = MaxAbsKeepingNaN(MaxPMis_, mis);
    }
    for (int i = 1; i < n; ++i) {
        const Bus& bus = Buses_[i];
        if (bus.Type == BusType::Generator)
            continue;
        const double mis = isolated[i] ? 0.0 : bus.GenSum.imag() - loads[i].imag() - bus.Inj.imag();
        Mismatch_.push_back(mis);
        JacIndx_.push_back(i);
        MaxQMis_ = MaxAbsKeepingNaN(MaxQMis_, mis);
        ++NumPQ_;
    }
    return true;
}

// Polar power-flow Jacobian over the unknowns named by JacIndx (angles of
// buses 1..n-1, then magnitudes of the non-type-2 buses), after DelPQ:
//   | dP/dtheta  dP/dv |
//   | dQ/dtheta  dQ/dv |
// with the entries of ForEachJacobianEntry (JacobianEntries.h); only the
// diagonal and the entries of neighbouring buses are non-zero. Keeps the
// entries; Jac() forms the dense matrix when it is read.
bool Net::MakeJac()
{
    DelPQ();
    SparseMatrix jacobian(0);
    AssembleJacobian(*this, Internals_->couplings, MagnitudeRows::PQBuses, jacobian);
    Jac_ = TNT::Array2D<double>(); // stale from now on; let it go before a new one is filled
    Internals_->newton.Keep(std::move(jacobian));
    return true;
}

// The kept entries written in their order into a zeroed dense matrix, as the
// dense assembly wrote them; then only the dense matrix is kept.
const TNT::Array2D<double>& Net::Jac() const
{
    if (Internals_->newton.Unread()) {
        const int s = Internals_->newton.KeptSize();
        if (s > INT_MAX / std::max(s, 1)) {
            NetError(__FILE__, __LINE__, "Network too large for a dense Jacobian: " + std::to_string(s) +
                                             " rows.");
            Jac_ = TNT::Array2D<double>();
            return Jac_;
        }
        Jac_ = TNT::Array2D<double>(s, s, 0.0);
        Internals_->newton.ReadBack([this](int r, int c, double value) { Jac_[r][c] = value; });
    }
    return Jac_;
}
