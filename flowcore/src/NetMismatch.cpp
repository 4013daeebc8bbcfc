#include <flowcore/Net.h>

#include "JacobianEntries.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

// Reactive-limit check of bus index (types 2, 4, 5, 6): Qg = load Q + Inj.Q
// (the injection of the last NetInj) becomes GenSum.Q; at or above QMaxSum
// the bus is held there as type 5, at or below QMinSum as type 6, strictly
// between it is a type 2 bus at |V| = VM. Returns the new type, 1 or 3
// unchanged, or 0 when Qg is not a number (|V| then VM, type unchanged).
int Net::CheckQLimits(int index)
{
    if (index < 0 || index >= static_cast<int>(Buses_.size()))
        return 0;
    Bus& bus = Buses_[index];
    if (bus.Type == 1 || bus.Type == 3)
        return bus.Type;
    const double qg = bus.SumLoads().imag() + bus.Inj.imag();
    bus.GenSum.imag(qg);
    if (qg >= bus.QMaxSum) {
        bus.GenSum.imag(bus.QMaxSum);
        bus.Type = 5;
        return 5;
    }
    if (qg <= bus.QMinSum) {
        bus.GenSum.imag(bus.QMinSum);
        bus.Type = 6;
        return 6;
    }
    bus.V.real(bus.VM());
    if (std::isnan(qg))
        return 0;
    bus.Type = 2;
    return 2;
}

// Checks every non-swing bus that is not a load bus. Returns 0.
int Net::CheckQLimits()
{
    for (int i = 1; i < static_cast<int>(Buses_.size()); ++i)
        if (Buses_[i].Type != 1)
            CheckQLimits(i);
    return 0;
}

// Mismatch = scheduled - computed injection: first P of buses 1..n-1, then Q
// of those whose type is not 2 (NumPQ of them); JacIndx names each entry's
// bus. MaxPMis and MaxQMis are the largest absolute values.
bool Net::DelPQ()
{
    NetInj();
    CheckQLimits();
    JacIndx_.clear();
    Mismatch_.clear();
    MaxPMis_ = 0.0;
    MaxQMis_ = 0.0;
    NumPQ_ = 0;
    const int n = static_cast<int>(Buses_.size());
    for (int i = 1; i < n; ++i) {
        Bus& bus = Buses_[i];
        const double mis = bus.GenSum.real() - bus.SumLoads().real() - bus.Inj.real();
        Mismatch_.push_back(mis);
        JacIndx_.push_back(i);
        MaxPMis_ = std::max(MaxPMis_, std::abs(mis));
    }
    for (int i = 1; i < n; ++i) {
        Bus& bus = Buses_[i];
        if (bus.Type == 2)
            continue;
        const double mis = bus.GenSum.imag() - bus.SumLoads().imag() - bus.Inj.imag();
        Mismatch_.push_back(mis);
        JacIndx_.push_back(i);
        MaxQMis_ = std::max(MaxQMis_, std::abs(mis));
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
    HoldJac(AssembleJacobian(*this));
    return true;
}

void Net::HoldJac(SparseMatrix jacobian)
{
    Jac_ = TNT::Array2D<double>(); // stale from now on; let it go before a new one is filled
    PendingJac_ = std::make_unique<SparseMatrix>(std::move(jacobian));
}

// The held entries written in their order into a zeroed dense matrix, as the
// dense assembly wrote them; then only the dense matrix is kept.
const TNT::Array2D<double>& Net::Jac() const
{
    if (PendingJac_) {
        const int s = PendingJac_->Size();
        Jac_ = TNT::Array2D<double>(s, s, 0.0);
        PendingJac_->ForEachEntry([this](int r, int c, double value) { Jac_[r][c] = value; });
        PendingJac_.reset();
    }
    return Jac_;
}
