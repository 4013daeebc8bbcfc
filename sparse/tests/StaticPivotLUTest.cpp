// The static block factorisation against a dense solve, its refusals, and
// the Jacobian factorisation that falls back to KLU on them.

#include <CompressedColumns.h>
#include <JacobianLU.h>
#include <StaticPivotLU.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Dense = std::vector<std::vector<double>>;

SparseMatrix ToSparse(const Dense& a)
{
    SparseMatrix s(static_cast<int>(a.size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a.size(); ++j)
            if (a[i][j] != 0.0)
                s.Set(static_cast<int>(i), static_cast<int>(j), a[i][j]);
    return s;
}

std::vector<double> Times(const Dense& a, const std::vector<double>& x)
{
    std::vector<double> b(a.size(), 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a.size(); ++j)
            b[i] += a[i][j] * x[j];
    return b;
}

// A network-like matrix of `blocks` blocks of `block` unknowns (scalar index
// c * blocks + b): a ring with chords, coupling blocks both ways (values
// unsymmetric), some couplings one way only, and strong diagonal blocks
// whose own diagonal may be zero.
Dense NetworkLike(int blocks, int block, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    const int n = blocks * block;
    Dense a(n, std::vector<double>(n, 0.0));
    const auto couple = [&](int p, int q, bool bothWays) {
        for (int c = 0; c < block; ++c)
            for (int d = 0; d < block; ++d) {
                a[c * blocks + p][d * blocks + q] = value(random);
                if (bothWays)
                    a[d * blocks + q][c * blocks + p] = value(random);
            }
    };
    for (int b = 0; b < blocks; ++b) {
        couple(b, (b + 1) % blocks, true);
        if (b % 3 == 0)
            couple(b, (b + blocks / 2) % blocks, b % 2 == 0);
    }
    for (int b = 0; b < blocks; ++b) {
        // An off-diagonal pair strong enough for a regular block whose first
        // entry is 0: the block, not the entry, is the pivot.
        const double strength = 8.0 + value(random);
        a[b][b] = block == 2 && b % 4 == 0 ? 0.0 : strength;
        if (block == 2) {
            a[blocks + b][blocks + b] = strength;
            a[b][blocks + b] = b % 4 == 0 ? strength : 0.5;
            a[blocks + b][b] = b % 4 == 0 ? -strength : -0.5;
        }
    }
    return a;
}

template <int Block>
bool FactorWith(StaticPivotLU<Block>& lu, const Dense& a, double tolerance = 1e-8)
{
    CompressedColumns columns;
    columns.Take(ToSparse(a));
    return lu.Analyse(static_cast<int>(a.size()), columns.Start(), columns.Rows())
           && lu.Factor(columns.Values(), tolerance);
}

template <int Block>
double SolveError(StaticPivotLU<Block>& lu, const Dense& a)
{
    std::vector<double> x(a.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 1.0 + 0.25 * static_cast<double>(i % 7);
    std::vector<double> b = Times(a, x);
    lu.Solve(b.data());
    double error = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        error = std::fmax(error, std::fabs(b[i] - x[i]));
    return error;
}

} // namespace

TEST(StaticPivotLU, SolvesNetworkLikeMatricesOfBothBlockSizes)
{
    for (const int blocks : {1, 2, 7, 40, 301}) {
        StaticPivotLU<1> scalar;
        const Dense a1 = NetworkLike(blocks, 1, 11u + blocks);
        ASSERT_TRUE(FactorWith(scalar, a1)) << blocks;
        EXPECT_LT(SolveError(scalar, a1), 1e-12) << blocks;

        StaticPivotLU<2> paired;
        const Dense a2 = NetworkLike(blocks, 2, 29u + blocks);
        ASSERT_TRUE(FactorWith(paired, a2)) << blocks;
        EXPECT_LT(SolveError(paired, a2), 1e-12) << blocks;
    }
}

TEST(StaticPivotLU, NewValuesOfTheAnalysedPatternFactorAfresh)
{
    const Dense first = NetworkLike(50, 2, 3u);
    Dense second = first;
    for (auto& row : second)
        for (double& v : row)
            v *= v > 0.0 ? 1.5 : 0.75;
    CompressedColumns columns;
    columns.Take(ToSparse(first));
    StaticPivotLU<2> lu;
    ASSERT_TRUE(lu.Analyse(100, columns.Start(), columns.Rows()));
    ASSERT_TRUE(lu.Factor(columns.Values(), 1e-8));
    ASSERT_TRUE(columns.Take(ToSparse(second)));
    ASSERT_TRUE(lu.Factor(columns.Values(), 1e-8));
    EXPECT_LT(SolveError(lu, second), 1e-12);
}

TEST(StaticPivotLU, RefusesPivotsThatNeedASearch)
{
    // Regular, but the first diagonal pivot is 0 (block size 1) or the
    // first diagonal block is singular (block size 2).
    StaticPivotLU<1> swapped;
    EXPECT_FALSE(FactorWith(swapped, {{0.0, 1.0}, {1.0, 0.0}}));
    StaticPivotLU<2> singularBlock;
    EXPECT_FALSE(FactorWith(singularBlock, {{1, 1, 1, 0}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 2}}));

    // A pivot small against its row and column grows the factors past the
    // inverse of the tolerance; a pivot that cancels to almost nothing, as in
    // a singular matrix, is small against them.
    const Dense tiny{{1e-12, 1.0}, {1.0, 1.0}};
    StaticPivotLU<1> bounded;
    EXPECT_FALSE(FactorWith(bounded, tiny, 1e-8));
    StaticPivotLU<1> loose;
    EXPECT_TRUE(FactorWith(loose, tiny, 1e-14));
    const Dense cancelling{{3.0, 1.0}, {1.0, 1.0 / 3.0 + 1e-15}};
    StaticPivotLU<1> strict;
    EXPECT_FALSE(FactorWith(strict, cancelling, 1e-8));

    StaticPivotLU<2> odd;
    EXPECT_FALSE(odd.Analyse(3, {0, 1, 2, 3}, {0, 1, 2}));
}

TEST(JacobianLU, SolvesThroughKLUWhereTheBlocksCannotPivot)
{
    const std::vector<Dense> cases{
        NetworkLike(60, 2, 5u),
        {{1, 1, 1, 0}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 2}}, // singular first block
        {{1e-12, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 1}}, // growth
    };
    for (const Dense& a : cases) {
        JacobianLU lu;
        lu.Factor(ToSparse(a));
        ASSERT_FALSE(lu.Singular());
        std::vector<double> x(a.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<double>(i) - 1.5;
        std::vector<double> b = Times(a, x);
        lu.Solve(b, 1);
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(b[i], x[i], 1e-10) << a.size();
    }

    // Rank 2 of 4: KLU's zero pivot makes it singular; nothing is solved.
    JacobianLU singular;
    singular.Factor(ToSparse({{1, 2, 0, 0}, {2, 4, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
    EXPECT_TRUE(singular.Singular());
    std::vector<double> b{1, 2, 3, 4};
    singular.Solve(b, 1);
    EXPECT_EQ(b, (std::vector<double>{1, 2, 3, 4}));

    JacobianLU empty;
    empty.Factor(SparseMatrix(0));
    EXPECT_FALSE(empty.Singular());
}

TEST(JacobianLU, EachMatrixIsSolvedAsItsLastSetsStand)
{
    // A matrix, the same one with its diagonal entries set twice (the later
    // value holds), another pattern of the same size, and the first again: each
    // is analysed anew or kept as its positions require.
    const Dense first = NetworkLike(30, 2, 7u);
    const Dense second = NetworkLike(30, 2, 8u);
    SparseMatrix setTwice(60);
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 60; ++j)
            if (first[i][j] != 0.0 && i == j)
                setTwice.Set(i, j, 1e30);
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 60; ++j)
            if (first[i][j] != 0.0)
                setTwice.Set(i, j, first[i][j]);
    const std::vector<std::pair<SparseMatrix, const Dense*>> steps{
        {ToSparse(first), &first}, {setTwice, &first}, {setTwice, &first},
        {ToSparse(second), &second}, {ToSparse(first), &first}};
    JacobianLU lu;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        lu.Factor(steps[s].first);
        ASSERT_FALSE(lu.Singular()) << s;
        std::vector<double> x(60);
        for (int i = 0; i < 60; ++i)
            x[i] = 0.5 * i - 3.0;
        std::vector<double> b = Times(*steps[s].second, x);
        lu.Solve(b, 1);
        for (int i = 0; i < 60; ++i)
            ASSERT_NEAR(b[i], x[i], 1e-10) << s << ", " << i;
    }
}
