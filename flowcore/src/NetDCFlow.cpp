// DC power flow and distribution factors.
//
// With the swing bus (index 0) as reference, the angles of the other buses
// follow from the reduced susceptance matrix: theta = Bred^-1 W for net
// withdrawals W (load minus generation), and the flow of branch b from f to t
// is (theta_f - theta_t) / X_b. Hence
//   DF = D Bred^-1,  D[b][c - 1] = A[b][c] / X_b,  A = branch-bus incidence,
// nbr rows (branches) by nb - 1 columns (buses 1 .. nb - 1), per unit.
#include <flowcore/Net.h>

#include <flowcore/NetError.h>

#include <SparseLU.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// B = Im Y without the swing bus's row and column (index 0), the others
// keeping their order; exact zeros are left out.
SparseMatrix ReducedSusceptance(const Admittance& y)
{
    SparseMatrix reduced(y.Size() - 1);
    y.ForEachEntry([&reduced](int a, int b, std::complex<double> value) {
        if (a > 0 && b > 0 && value.imag() != 0.0)
            reduced.Set(a - 1, b - 1, value.imag());
    });
    return reduced;
}

}  // namespace

// Fills DF (see above) as D times the rows of Bred^-1, Bred factored by
// sparse LU (B without the swing bus's row and column). Out-of-service
// branches carry nothing: their rows are zero. DF stays empty when the
// factorisation meets a zero pivot (Bred singular) or the network has no bus
// besides the swing bus. Always true, except for a network whose nbr x
// (nb - 1) factors are more than a TNT array can count: then DF stays empty,
// a message says so and the result is false.
bool Net::Df()
{
    const int nb = static_cast<int>(Buses_.size());
    const int nbr = static_cast<int>(Branches_.size());
    DF_ = TNT::Array2D<double>();
    if (nb < 2 || Y_.Size() != nb)
        return true;
    if (nbr > INT_MAX / (nb - 1)) {
        NetError(__FILE__, __LINE__, "Network too large for distribution factors: " + std::to_string(nbr) +
                                         " branches by " + std::to_string(nb - 1) + " buses.");
        return false;
    }
    SparseLU lu(ReducedSusceptance(Y_));
    if (lu.Singular())
        return true;

    // The non-zero entries of D by column: (branch, D[branch][column]).
    std::vector<std::vector<std::pair<int, double>>> byColumn(nb - 1);
    for (int b = 0; b < nbr; ++b) {
        const Branch& branch = Branches_[b];
        if (branch.Status == 0)
            continue;
        // Incidence +1 at the from bus, then -1 at the to bus; the swing column is dropped.
        const int f = branch.FromIndex, t = branch.ToIndex;
        if (f > 0 && f != t)
            byColumn[f - 1].emplace_back(b, 1.0 / branch.X());
        if (t > 0)
            byColumn[t - 1].emplace_back(b, -1.0 / branch.X());
    }
    TNT::Array2D<double> product(nbr, nb - 1, 0.0);
    lu.ForEachInverseRow([&](int k, const double* row) {
        for (const auto& entry : byColumn[k]) {
            double* out = product[entry.first];
            for (int c = 0; c < nb - 1; ++c)
                out[c] += entry.second * row[c];
        }
    });
    DF_ = product;
    return true;
}

// Runs Df, fills DCFLOW with one row per branch (from-bus number, to-bus
// number, DC flow in MW from the from bus) for the present loads and
// generations of buses 1 .. nb - 1, then runs the Newton-Raphson power flow.
// Without factors DCFLOW stays empty, no power flow runs and the result is false.
bool Net::DCFlow()
{
    Df();
    DCFLOW_ = TNT::Array2D<double>();
    const int nb = static_cast<int>(Buses_.size());
    if (DF_.dim1() == 0 || DF_.dim2() != nb - 1)
        return false;
    std::vector<double> W(nb - 1);
    for (int c = 1; c < nb; ++c)
        W[c - 1] = Buses_[c].SumLoads().real() - Buses_[c].GenSum.real();
    TNT::Array2D<double> table(DF_.dim1(), 3, 0.0);
    for (int b = 0; b < DF_.dim1(); ++b) {
        double F = 0.0;
        for (int c = 0; c < nb - 1; ++c)
            F += DF_[b][c] * W[c];
        table[b][0] = std::abs(Branches_[b].I());
        table[b][1] = std::abs(Branches_[b].J());
        table[b][2] = F * PBase_;
    }
    DCFLOW_ = table;
    NewtonRaphson();
    return true;
}
