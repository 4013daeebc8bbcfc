// Sensitivities of the bus injections to the voltage angles and magnitudes.
//
// Six matrices are blocks of the power-flow Jacobian; the three by the
// generator-bus magnitudes Vg (not unknowns of the Jacobian) are the
// magnitude columns of the Jacobian's entries (JacobianEntries.h) with the
// magnitude of every bus unknown, none held.
// Every matrix has a header row and column of bus numbers, [0][0] = 0.
#include <flowcore/Net.h>
#include <flowcore/NetError.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>

#include <BusTypes.h>
#include <JacobianEntries.h>

#include "NetCouplings.h"
#include "NoBuses.h"

namespace {

enum class Quantity { P, Q };

// A zero matrix for rows x columns of buses, with the bus numbers in its headers.
TNT::Array2D<double> WithHeaders(const std::vector<Bus>& buses, const std::vector<int>& rows,
                                 const std::vector<int>& columns)
{
    TNT::Array2D<double> m(static_cast<int>(rows.size()) + 1, static_cast<int>(columns.size()) + 1, 0.0);
    for (size_t r = 0; r < rows.size(); ++r)
        m[r + 1][0] = buses[rows[r]].I();
    for (size_t c = 0; c < columns.size(); ++c)
        m[0][c + 1] = buses[columns[c]].I();
    return m;
}

} // namespace

// Fills DPgDT, DPgDVg, DPgDVl, DPlDT, DPlDVg, DPlDVl, DQlDT, DQlDVg and
// DQlDVl at the present operating point (per unit, radians) and bus types:
// generator buses are those of type 2, load buses those of type 1. Runs
// MakeJac first. Always true, except for a network without buses
// (NoBuses.h) or one whose Jacobian is more than a TNT array can count: then
// the nine are emptied, a message says why and the result is false.
bool Net::MakeSens()
{
    const auto refuse = [this] {
        for (TNT::Array2D<double>* m : {&DPgDT_, &DPgDVg_, &DPgDVl_, &DPlDT_, &DPlDVg_, &DPlDVl_, &DQlDT_,
                                        &DQlDVg_, &DQlDVl_})
            *m = TNT::Array2D<double>();
        return false;
    };
    if (RefusedWithoutBuses(*this, "MakeSens"))
        return refuse();
    const int nb = static_cast<int>(Buses_.size());
    MakeJac();
    const int s = static_cast<int>(JacIndx_.size()); // the size of MakeJac's Jacobian
    // The blocks carry a header row and column: (s + 1) x (s + 1) at most.
    if (s > 0 && s + 1 > INT_MAX / (s + 1)) {
        NetError(__FILE__, __LINE__, "Network too large for sensitivities: a Jacobian of " +
                                         std::to_string(s) + " rows.");
        return refuse();
    }

    std::vector<int> gen, load, all;
    for (int k = 1; k < nb; ++k) {
        all.push_back(k);
        if (Buses_[k].Type == BusType::Generator)
            gen.push_back(k);
        else if (Buses_[k].Type == BusType::Load)
            load.push_back(k);
    }
    // Reactive row and magnitude column of each bus that has them.
    std::map<int, int> magnitude;
    for (size_t q = nb - 1; q < JacIndx_.size(); ++q)
        magnitude[JacIndx_[q]] = static_cast<int>(q);

    const TNT::Array2D<double>& jac = Jac();
    // Jacobian block: rows (P: k - 1, Q: reactive row of k) by columns
    // (angles: m - 1, magnitudes: magnitude column of m).
    auto jacobian = [&](const std::vector<int>& rows, const std::vector<int>& columns, Quantity q, bool byAngle) {
        TNT::Array2D<double> m = WithHeaders(Buses_, rows, columns);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < columns.size(); ++c) {
                const int row = q == Quantity::P ? rows[r] - 1 : magnitude.at(rows[r]);
                const int column = byAngle ? columns[c] - 1 : magnitude.at(columns[c]);
                m[r + 1][c + 1] = jac[row][column];
            }
        return m;
    };
    // Derivatives by the generator-bus magnitudes: the entries in their
    // columns, P row of bus k: k - 1, Q row: nb - 2 + k (the layout of all).
    DPgDVg_ = WithHeaders(Buses_, gen, gen);
    DPlDVg_ = WithHeaders(Buses_, load, gen);
    DQlDVg_ = WithHeaders(Buses_, load, gen);
    std::vector<int> genRow(nb, -1), loadRow(nb, -1);
    for (size_t r = 0; r < gen.size(); ++r)
        genRow[gen[r]] = static_cast<int>(r) + 1;
    for (size_t r = 0; r < load.size(); ++r)
        loadRow[load[r]] = static_cast<int>(r) + 1;
    const int angles = nb - 1;
    BusCouplings couplings = CouplingsOf(*this);
    RefreshCouplings(couplings, *this);
    const auto injection = [this](int i) { return Buses_[i].Inj; };
    ForEachJacobianEntry(couplings, MagnitudeLayout(nb, all, MagnitudeRows::PQBuses), injection,
                         [&](int row, int column, double value) {
                             if (column < angles || genRow[column - angles + 1] < 0)
                                 return;
                             const int c = genRow[column - angles + 1];
                             const bool byP = row < angles;
                             const int k = byP ? row + 1 : row - angles + 1;
                             if (byP && genRow[k] >= 0)
                                 DPgDVg_[genRow[k]][c] = value;
                             else if (loadRow[k] >= 0)
                                 (byP ? DPlDVg_ : DQlDVg_)[loadRow[k]][c] = value;
                         });

    DPgDT_ = jacobian(gen, all, Quantity::P, true);
    DPgDVl_ = jacobian(gen, load, Quantity::P, false);
    DPlDT_ = jacobian(load, all, Quantity::P, true);
    DPlDVl_ = jacobian(load, load, Quantity::P, false);
    DQlDT_ = jacobian(load, all, Quantity::Q, true);
    DQlDVl_ = jacobian(load, load, Quantity::Q, false);
    return true;
}
