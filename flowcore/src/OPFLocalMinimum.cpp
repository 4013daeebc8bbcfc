#include "OPFLocalMinimum.h"

#include <flowcore/Load.h>

#include "CurveSlope.h"
#include "LocalLeastCost.h"

#include <jama_eig.h>
#include <tnt_array1d.h>
#include <tnt_array2d.h>

#include <algorithm>
#include <cmath>

namespace {

// A row or bound within this share of its size (at least 1) of equality is active.
const double Activity = 1e-6;
// Eigenvalues of M^T M up to this share of the largest span the null space.
const double NullShare = 1e-10;
// A curvature of Z^T H Z below minus this share of the largest |h| lowers the cost.
const double CurvatureShare = 1e-9;

bool Near(double value, double bound)
{
    return std::fabs(value - bound) <= Activity * std::max(1.0, std::fabs(bound));
}

// The eigenvalues and eigenvectors (columns) of a symmetric matrix.
void SymmetricEigen(const TNT::Array2D<double>& a, TNT::Array1D<double>& values, TNT::Array2D<double>& vectors)
{
    JAMA::Eigenvalue<double> eigen(a);
    eigen.getRealEigenvalues(values);
    eigen.getV(vectors);
}

} // namespace

bool SecondOrderHolds(const OPFProblem& p, const std::vector<double>& x, const std::vector<double>& h,
                      std::vector<double>* direction)
{
    std::vector<int> free; // the variables off their bounds
    double largest = 0.0;
    bool concave = false;
    for (int j = 0; j < p.nvar; ++j) {
        if (p.lower[j] == p.upper[j] || Near(x[j], p.lower[j]) || Near(x[j], p.upper[j]))
            continue;
        free.push_back(j);
        largest = std::max(largest, std::fabs(h[j]));
        concave = concave || h[j] < 0.0;
    }
    if (!concave)
        return true;
    std::vector<int> column(p.nvar, -1);
    for (size_t c = 0; c < free.size(); ++c)
        column[free[c]] = static_cast<int>(c);
    const int f = static_cast<int>(free.size());
    // M^T M over the free variables, from the active rows.
    TNT::Array2D<double> normal(f, f, 0.0);
    std::vector<double> row(f);
    for (int r = 0; r < p.ncon; ++r) {
        if (r >= p.n) {
            double ax = 0.0;
            for (int e = p.rowStart[r]; e < p.rowStart[r + 1]; ++e)
                ax += p.values[e] * x[p.columns[e]];
            if (p.b[r] >= 1e30 || !Near(ax, p.b[r]))
                continue;
        }
        std::fill(row.begin(), row.end(), 0.0);
        for (int e = p.rowStart[r]; e < p.rowStart[r + 1]; ++e)
            if (column[p.columns[e]] >= 0)
                row[column[p.columns[e]]] += p.values[e];
        for (int a = 0; a < f; ++a)
            if (row[a] != 0.0)
                for (int b = 0; b < f; ++b)
                    normal[a][b] += row[a] * row[b];
    }
    TNT::Array1D<double> values;
    TNT::Array2D<double> vectors;
    SymmetricEigen(normal, values, vectors);
    double top = 0.0;
    for (int k = 0; k < f; ++k)
        top = std::max(top, std::fabs(values[k]));
    std::vector<int> nullColumns;
    for (int k = 0; k < f; ++k)
        if (values[k] <= NullShare * std::max(1.0, top))
            nullColumns.push_back(k);
    const int z = static_cast<int>(nullColumns.size());
    if (z == 0)
        return true;
    // Z^T H Z.
    TNT::Array2D<double> reduced(z, z, 0.0);
    for (int c = 0; c < f; ++c) {
        const double hc = h[free[c]];
        if (hc == 0.0)
            continue;
        for (int a = 0; a < z; ++a)
            for (int b = 0; b < z; ++b)
                reduced[a][b] += vectors[c][nullColumns[a]] * hc * vectors[c][nullColumns[b]];
    }
    TNT::Array1D<double> curvatures;
    TNT::Array2D<double> shifts;
    SymmetricEigen(reduced, curvatures, shifts);
    int least = 0;
    for (int k = 1; k < z; ++k)
        if (curvatures[k] < curvatures[least])
            least = k;
    if (curvatures[least] >= -CurvatureShare * largest)
        return true;
    if (direction) {
        direction->assign(p.nvar, 0.0);
        for (int c = 0; c < f; ++c)
            for (int a = 0; a < z; ++a)
                (*direction)[free[c]] += vectors[c][nullColumns[a]] * shifts[a][least];
    }
    return false;
}

double CostResolution(double f)
{
    return LeastCostToleranceOf(0.0, std::fabs(f)).Cost;
}

double FeasibleReach(const OPFProblem& p, const std::vector<double>& x, const std::vector<double>& d)
{
    double reach = HUGE_VAL;
    for (int j = 0; j < p.nvar; ++j) {
        if (d[j] > 0.0)
            reach = std::min(reach, (p.upper[j] - x[j]) / d[j]);
        else if (d[j] < 0.0)
            reach = std::min(reach, (p.lower[j] - x[j]) / d[j]);
    }
    for (int r = p.n; r < p.ncon; ++r) {
        if (p.b[r] >= 1e30)
            continue;
        double ax = 0.0, ad = 0.0;
        for (int e = p.rowStart[r]; e < p.rowStart[r + 1]; ++e) {
            ax += p.values[e] * x[p.columns[e]];
            ad += p.values[e] * d[p.columns[e]];
        }
        if (ad > 0.0)
            reach = std::min(reach, std::max(0.0, p.b[r] - ax) / ad);
    }
    return reach;
}

std::string CurveNotConvex(const OPFProblem& p, const std::vector<Bus>& buses)
{
    for (size_t k = 0; k < p.units.size(); ++k) {
        const Generator& unit = *p.units[k];
        const double base = buses[p.unitBus[k]].MVABase;
        if (NotConvexOn(unit.Cost, base * unit.PMin, base * unit.PMax))
            return "The supply curve of generator " + unit.ID() + " at bus " + std::to_string(unit.I()) +
                   " is not convex";
    }
    if (p.demand >= 0)
        for (const Bus& bus : buses)
            if (!bus.LoadPtrs.empty()) {
                const Load& load = *bus.LoadPtrs.front();
                if (NotConvexOn(Negated(load.Cost), load.Cost.Min, load.Cost.Max))
                    return "The demand curve of load " + load.ID() + " at bus " + std::to_string(load.I()) +
                           " is not concave";
            }
    return "";
}

std::string NotLeastCostMessage(const OPFProblem& p, const std::vector<Bus>& buses)
{
    const std::string curve = CurveNotConvex(p, buses);
    return curve.empty() ? "The answer found is no local least cost."
                         : curve + ", and the answer found is no local least cost.";
}
