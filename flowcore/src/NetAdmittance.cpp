#include <flowcore/Net.h>

#include <cmath>
#include <set>

namespace {

using Complex = std::complex<double>;

// Y[a][b] += y, with Y = G + jB held as two real matrices.
void AddToY(TNT::Array2D<double>& G, TNT::Array2D<double>& B, int a, int b, Complex y)
{
    G[a][b] += y.real();
    B[a][b] += y.imag();
}

}  // namespace

// Forms Y = G + jB (per unit, internal bus order) once per GBMade cycle.
// Bus shunts from the records' GL and BL; each in-service branch f -> t with
// series y = 1/(R + jX), charging jb = jB/2 and tap t_c = RATIO e^(-j ANGLE)
// (1 for RATIO 0) adds the two-port
//   |Yff Yft|   | (y + jb)/|t_c|^2   -y/conj(t_c) |
//   |Ytf Ytt| = | -y/t_c             y + jb       |
bool Net::MakeGB()
{
    if (GBMade_)
        return true;
    const int n = static_cast<int>(Buses_.size());
    // The old matrices are let go first, so a large network never holds two
    // generations of G and B (copies shared by others keep theirs).
    G_ = TNT::Array2D<double>();
    B_ = TNT::Array2D<double>();
    G_ = TNT::Array2D<double>(n, n, 0.0);
    B_ = TNT::Array2D<double>(n, n, 0.0);
    for (int a = 0; a < n; ++a) {
        G_[a][a] = Buses_[a].GL() / PBase_;
        B_[a][a] = Buses_[a].BL() / PBase_;
    }
    for (const Branch& branch : Branches_) {
        if (branch.Status == 0)
            continue;
        const int f = branch.FromIndex;
        const int t = branch.ToIndex;
        const Complex y = 1.0 / Complex(branch.R(), branch.X());
        const Complex tap = branch.RATIO() == 0.0
                                ? Complex(1.0, 0.0)
                                : branch.RATIO() * std::exp(Complex(0.0, -DegToRad(branch.ANGLE())));
        const Complex jb(0.0, branch.B() / 2.0);
        AddToY(G_, B_, f, f, (y + jb) / (tap * std::conj(tap)));
        AddToY(G_, B_, t, t, y + jb);
        AddToY(G_, B_, f, t, -y / std::conj(tap));
        AddToY(G_, B_, t, f, -y / tap);
    }
    GBMade_ = true;
    return true;
}

// Net injection P + jQ (per unit) of bus index at the present voltages:
//   P_i = G_ii v_i^2 + sum_k v_i v_k (G_ik cos t_ik + B_ik sin t_ik)
//   Q_i = -B_ii v_i^2 + sum_k v_i v_k (G_ik sin t_ik - B_ik cos t_ik)
// over the distinct neighbours k. An index outside the buses gives 0.
std::complex<double> Net::NetInj(int index)
{
    if (index < 0 || index >= static_cast<int>(Buses_.size()))
        return 0.0;
    const Bus& bus = Buses_[index];
    const double vi = bus.V.real();
    double P = G_[index][index] * vi * vi;
    double Q = -B_[index][index] * vi * vi;
    std::set<int> taken;
    for (int k : bus.Neighbours) {
        if (!taken.insert(k).second)
            continue;
        const double vk = Buses_[k].V.real();
        const double tik = bus.V.imag() - Buses_[k].V.imag();
        P += vi * vk * (G_[index][k] * std::cos(tik) + B_[index][k] * std::sin(tik));
        Q += vi * vk * (G_[index][k] * std::sin(tik) - B_[index][k] * std::cos(tik));
    }
    return {P, Q};
}

// Stores the injection of every bus but the swing bus (index 0) in its Inj.
bool Net::NetInj()
{
    for (int i = 1; i < static_cast<int>(Buses_.size()); ++i)
        Buses_[i].Inj = NetInj(i);
    return true;
}

// Refreshes the statuses and neighbours of the branches at bus busNumber and
// forms G and B anew. An unknown bus number changes nothing (false).
bool Net::ResetBranches(int busNumber)
{
    const int index = BusIndexOf(busNumber);
    if (index < 0)
        return false;
    Buses_[index].UpdateBranches();
    GBMade_ = false;
    return MakeGB();
}

// Rewrites the off-diagonal entries of each phase shifter I -> J with series
// admittance y_s and angle phi: Y[I][J] = -y_s e^(j phi), Y[J][I] = -y_s
// e^(-j phi). Shifters naming an unknown bus are left out.
bool Net::UpdateGB()
{
    for (std::size_t p = 0; p < PhaseShifters_.size(); ++p) {
        const int a = BusIndexOf(PhaseShifters_[p].I());
        const int b = BusIndexOf(PhaseShifters_[p].J());
        if (a < 0 || b < 0)
            continue;
        const Complex e = std::polar(1.0, PSAngles_[p]);
        const Complex ab = -PSAdmittances_[p] * e;
        const Complex ba = -PSAdmittances_[p] * std::conj(e);
        G_[a][b] = ab.real();
        B_[a][b] = ab.imag();
        G_[b][a] = ba.real();
        B_[b][a] = ba.imag();
    }
    return true;
}
