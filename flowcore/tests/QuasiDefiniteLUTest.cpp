// The factorisation of the interior point's quasi-definite Newton matrices
// against a dense solve: in 2 x 2 primal-dual blocks where each row of E
// finds a partner (directly or along an augmenting path), by KLU where none
// exists or a block pivot fails, and again with new values on the pattern.
#include "QuasiDefiniteLU.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Dense = std::vector<std::vector<double>>;

// A network-like K: `buses` angles on a ring with chords, each line's
// barrier weight in M spanning many decades, then `units` unit outputs, one
// per bus from the first; one balance row in E per bus, over the angles of
// the bus and its neighbours and its unit, regularised by -delta. The
// angle of bus 0 is left out, as a fixed angle is, so that its row must
// take its unit or a neighbour's angle along an augmenting path. The line
// weights and M's own diagonal are drawn log-uniformly between powers of ten.
struct Decades {
    double lowest, highest;
    double Draw(double u) const { return std::pow(10.0, (highest - lowest) * u + lowest); }
};

Dense Network(int buses, int units, unsigned seed, Decades lines = {-2.0, 6.0}, Decades diagonal = {-8.0, -2.0})
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const int angles = buses - 1, primal = angles + units, size = primal + buses;
    Dense k(size, std::vector<double>(size, 0.0));
    const auto angle = [](int bus) { return bus - 1; }; // -1 for bus 0
    for (int bus = 0; bus < buses; ++bus)
        for (int to : {(bus + 1) % buses, (bus + 7) % buses}) {
            const double weight = lines.Draw(uniform(random)), y = 1.0 + 9.0 * uniform(random);
            for (int a : {bus, to})
                for (int b : {bus, to})
                    if (angle(a) >= 0 && angle(b) >= 0)
                        k[angle(a)][angle(b)] += (a == b ? 1.0 : -1.0) * weight;
            for (int a : {bus, to})
                for (int b : {bus, to})
                    if (angle(b) >= 0) {
                        const double e = (a == b ? 1.0 : -1.0) * y;
                        k[primal + a][angle(b)] += e;
                        k[angle(b)][primal + a] += e;
                    }
        }
    for (int j = 0; j < primal; ++j)
        k[j][j] += diagonal.Draw(uniform(random));
    for (int u = 0; u < units; ++u) {
        k[primal + u][angles + u] = k[angles + u][primal + u] = 1.0;
    }
    for (int r = 0; r < buses; ++r)
        k[primal + r][primal + r] = -1e-10;
    return k;
}

void Compress(const Dense& k, std::vector<int>& start, std::vector<int>& rows, std::vector<double>& values)
{
    start.assign(1, 0);
    rows.clear();
    values.clear();
    for (size_t j = 0; j < k.size(); ++j) {
        for (size_t i = 0; i < k.size(); ++i)
            if (k[i][j] != 0.0 || i == j) {
                rows.push_back(static_cast<int>(i));
                values.push_back(k[i][j]);
            }
        start.push_back(static_cast<int>(rows.size()));
    }
}

// The largest componentwise backward error of the factorisation's solution:
// max |K x - b| / (|K| |x| + |b|).
double BackwardError(QuasiDefiniteLU& lu, const Dense& k, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> b(k.size()), x;
    for (double& v : b)
        v = uniform(random);
    x = b;
    lu.Solve(x);
    double error = 0.0;
    for (size_t i = 0; i < k.size(); ++i) {
        double r = b[i], size = std::fabs(b[i]);
        for (size_t j = 0; j < k.size(); ++j) {
            r -= k[i][j] * x[j];
            size += std::fabs(k[i][j] * x[j]);
        }
        error = std::max(error, std::fabs(r) / size);
    }
    return error;
}

TEST(QuasiDefiniteLUTest, NetworkMatricesFactorInPrimalDualBlocksAndSolveAsDense)
{
    struct Case {
        int buses, units;
    } cases[] = {{12, 1}, {12, 4}, {40, 40}};
    for (const Case& c : cases) {
        const Dense k = Network(c.buses, c.units, 7u + c.buses + c.units);
        std::vector<int> start, rows;
        std::vector<double> values;
        Compress(k, start, rows, values);
        const int primal = static_cast<int>(k.size()) - c.buses;
        QuasiDefiniteLU lu(static_cast<int>(k.size()), primal, start, rows);
        ASSERT_TRUE(lu.Factor(values)) << c.buses << ' ' << c.units;
        EXPECT_TRUE(lu.BlockFactored()) << c.buses << ' ' << c.units;
        EXPECT_LT(BackwardError(lu, k, 1u), 1e-8) << c.buses << ' ' << c.units;

        // A solve that meets a NaN leaves the next one as it was.
        std::vector<double> before(k.size(), 1.0), poisoned(k.size(), std::nan("")), after = before;
        lu.Solve(before);
        lu.Solve(poisoned);
        lu.Solve(after);
        EXPECT_EQ(after, before) << c.buses << ' ' << c.units;

        // New values on the same pattern: the analysis is reused.
        const Dense next = Network(c.buses, c.units, 99u + c.buses);
        Compress(next, start, rows, values);
        ASSERT_TRUE(lu.Factor(values));
        EXPECT_LT(BackwardError(lu, next, 2u), 1e-8) << c.buses << ' ' << c.units;
    }
}

// Near a congested solution M's weights fall far below the regularisation:
// pivot blocks then come within 1e-15 of their row and column, and the
// blocks still solve to rounding, where diagonal pivots that take a dual
// unknown alone grow the factors past the size of M (backward error 3e-2).
// So they do with the unknowns in units up to fifteen decades from the
// natural ones (K -> S K S, S diagonal): scaled to a unit diagonal it is the
// same matrix to the factors, where the raw values grow the block factors
// past any tolerance and the pivoting factors lose M (backward error 0.7).
TEST(QuasiDefiniteLUTest, BlocksSolveMatricesWhoseWeightsFallBelowTheRegularisation)
{
    const int buses = 8, units = 6;
    const Dense natural = Network(buses, units, 5u, {-14.0, -2.0}, {-12.0, -12.0});
    const Dense decadesApart = [&natural] {
        std::mt19937 random(11u);
        std::uniform_real_distribution<double> uniform(-15.0, 15.0);
        std::vector<double> unit(natural.size());
        for (double& s : unit)
            s = std::pow(10.0, uniform(random));
        Dense k = natural;
        for (size_t i = 0; i < k.size(); ++i)
            for (size_t j = 0; j < k.size(); ++j)
                k[i][j] *= unit[i] * unit[j];
        return k;
    }();
    for (const Dense* k : {&natural, &decadesApart}) {
        const char* what = k == &natural ? "natural units" : "units decades apart";
        std::vector<int> start, rows;
        std::vector<double> values;
        Compress(*k, start, rows, values);
        QuasiDefiniteLU lu(static_cast<int>(k->size()), static_cast<int>(k->size()) - buses, start, rows);
        ASSERT_TRUE(lu.Factor(values)) << what;
        EXPECT_TRUE(lu.BlockFactored()) << what;
        EXPECT_LT(BackwardError(lu, *k, 3u), 1e-12) << what;
    }
}

TEST(QuasiDefiniteLUTest, KLUFactorsWhereNoPairingOrNoBlockPivotExists)
{
    // A dual row without primal coefficients cannot pair; a zero primal
    // diagonal (M indefinite, K still regular) leaves a block pivot of 0.
    // Unpaired again, a primal diagonal that has all but vanished against
    // its column is no pivot: taken, it would grow the factors by 1e20.
    const Dense unpaired = {{2.0, 0.0, 1.0, 0.0}, {0.0, 3.0, 1.0, 0.0}, {1.0, 1.0, -1e-10, 0.0}, {0.0, 0.0, 0.0, -2.0}};
    const Dense zeroPivot = {{0.0, 1.0, 1.0}, {1.0, 0.0, 2.0}, {1.0, 2.0, -1e-10}};
    const Dense vanishing = {{1e-20, 1.0, 0.0}, {1.0, 1e-20, 0.0}, {0.0, 0.0, -2.0}};
    for (const auto& [k, primal] :
         {std::make_pair(unpaired, 2), std::make_pair(zeroPivot, 2), std::make_pair(vanishing, 2)}) {
        std::vector<int> start, rows;
        std::vector<double> values;
        Compress(k, start, rows, values);
        QuasiDefiniteLU lu(static_cast<int>(k.size()), primal, start, rows);
        ASSERT_TRUE(lu.Factor(values)) << k.size();
        EXPECT_FALSE(lu.BlockFactored()) << k.size();
        EXPECT_LT(BackwardError(lu, k, 3u), 1e-12) << k.size();
    }
}

} // namespace
