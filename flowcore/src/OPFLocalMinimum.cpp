#include "OPFLocalMinimum.h"

#include <flowcore/Load.h>

#include "CurveSlope.h"
#include "LocalLeastCost.h"

#include <SparseLU.h>
#include <jama_eig.h>
#include <tnt_array1d.h>
#include <tnt_array2d.h>

#include <algorithm>
#include <cmath>
#include <utility>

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

// The test where no rating, angle limit or other row but the balances is
// active and every angle but the swing's is free, on a connected network:
// the angles then follow any change d of the other free variables through
// the balances of every bus but the swing's, B' d_theta = -A d, and the
// swing's balance asks only sum_k a_k d_k = 0, a_k the column sums of A
// (the angles' columns sum to 0). With e_k = a_k d_k and g_k = h_k / a_k^2
// the change of cost is sum_k g_k e_k^2 over sum_k e_k = 0: it falls for
// two units of g < 0, for one beside one of g = 0, and for one beside those
// of g > 0 where g_a + 1 / sum 1/g_k < 0, along e_a = 1 against the others
// in proportion to 1/g_k. That change, angles included, fails the test as
// the dense one does where its Rayleigh quotient lies below the share of
// the largest |h|. n log n for n buses, where the dense test costs n^3.
// 1: the test holds, 0: it fails (*direction, when given, receives the
// change), -1: the case is not of that kind.
int BalancesOnlyTest(const OPFProblem& p, const std::vector<double>& x, const std::vector<double>& h,
                     const std::vector<int>& free, double largest, std::vector<double>* direction)
{
    const int n = p.n;
    if (n < 2 || !(p.lower[p.angle] == p.upper[p.angle]))
        return -1;
    for (int r = n; r < p.ncon; ++r) {
        double ax = 0.0;
        for (int e = p.rowStart[r]; e < p.rowStart[r + 1]; ++e)
            ax += p.values[e] * x[p.columns[e]];
        if (p.b[r] < 1e30 && Near(ax, p.b[r]))
            return -1;
    }
    std::vector<int> others; // the free variables that are no angle
    int freeAngles = 0;
    for (const int j : free) {
        if (j >= p.angle && j < p.angle + n)
            ++freeAngles;
        else
            others.push_back(j);
    }
    if (freeAngles != n - 1)
        return -1;
    // B' over the angles of buses 1 .. n-1 and rows 1 .. n-1; the column
    // sums of A and of the angles' entries over every balance.
    SparseMatrix reduced(n - 1);
    std::vector<double> a(p.nvar, 0.0), angleSum(n, 0.0), angleSize(n, 0.0), entry(n, 0.0);
    std::vector<int> touched;
    for (int r = 0; r < n; ++r) {
        for (int e = p.rowStart[r]; e < p.rowStart[r + 1]; ++e) {
            const int j = p.columns[e];
            if (j >= p.angle && j < p.angle + n) {
                const int i = j - p.angle;
                angleSum[i] += p.values[e];
                angleSize[i] = std::max(angleSize[i], std::fabs(p.values[e]));
                if (entry[i] == 0.0)
                    touched.push_back(i);
                entry[i] += p.values[e];
            } else {
                a[j] += p.values[e];
            }
        }
        for (const int i : touched) {
            if (r > 0 && i > 0 && entry[i] != 0.0)
                reduced.Set(r - 1, i - 1, entry[i]);
            entry[i] = 0.0;
        }
        touched.clear();
    }
    for (int i = 0; i < n; ++i)
        if (std::fabs(angleSum[i]) > 1e-12 * angleSize[i])
            return -1;
    SparseLU lu(reduced);
    if (lu.Singular())
        return -1;
    // The change e of the closed form above, by the variables' g.
    std::vector<std::pair<double, int>> negative;
    int zero = -1;
    double inversePositive = 0.0;
    for (const int j : others) {
        if (a[j] == 0.0) {
            if (h[j] < 0.0)
                negative.push_back({-HUGE_VAL, j});
            continue;
        }
        const double g = h[j] / (a[j] * a[j]);
        if (g < 0.0)
            negative.push_back({g, j});
        else if (g == 0.0)
            zero = j;
        else
            inversePositive += 1.0 / g;
    }
    if (negative.empty())
        return 1;
    std::sort(negative.begin(), negative.end());
    const int first = negative.front().second;
    std::vector<double> d(p.nvar, 0.0);
    if (a[first] == 0.0) {
        d[first] = 1.0;
    } else if (negative.size() > 1 || zero >= 0) {
        const int partner = negative.size() > 1 ? negative[1].second : zero;
        d[first] = 1.0 / a[first];
        d[partner] = -1.0 / a[partner];
    } else {
        if (!(inversePositive > 0.0))
            return 1;
        d[first] = 1.0 / a[first];
        for (const int j : others)
            if (a[j] != 0.0 && h[j] > 0.0)
                d[j] = -(a[j] * a[j] / h[j]) / inversePositive / a[j];
    }
    // The angles that follow: B' d_theta = -A d over the rows 1 .. n-1.
    std::vector<double> rhs(n - 1, 0.0);
    for (int r = 1; r < n; ++r)
        for (int e = p.rowStart[r]; e < p.rowStart[r + 1]; ++e) {
            const int j = p.columns[e];
            if (!(j >= p.angle && j < p.angle + n))
                rhs[r - 1] -= p.values[e] * d[j];
        }
    lu.Solve(rhs, 1);
    for (int i = 1; i < n; ++i)
        d[p.angle + i] = rhs[i - 1];
    double norm = 0.0, curvature = 0.0;
    for (int j = 0; j < p.nvar; ++j) {
        norm += d[j] * d[j];
        curvature += h[j] * d[j] * d[j];
    }
    if (!(norm > 0.0) || curvature / norm >= -CurvatureShare * largest)
        return 1;
    if (direction) {
        const double scale = 1.0 / std::sqrt(norm);
        for (double& v : d)
            v *= scale;
        *direction = d;
    }
    return 0;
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
    const int balancesOnly = BalancesOnlyTest(p, x, h, free, largest, direction);
    if (balancesOnly >= 0)
        return balancesOnly == 1;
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
