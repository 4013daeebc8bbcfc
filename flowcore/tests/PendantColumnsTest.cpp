// The interior point's pendant columns: which columns hang on one other
// alone, and their elimination from the Newton matrix.
#include "PendantColumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Rows of (column, coefficient) entries, the first `equalities` of them equalities.
ReducedRows Rows(const std::vector<std::vector<std::pair<int, double>>>& entries, int equalities)
{
    ReducedRows rows;
    for (const auto& row : entries) {
        for (const auto& [column, value] : row) {
            rows.column.push_back(column);
            rows.value.push_back(value);
        }
        rows.start.push_back(static_cast<int>(rows.column.size()));
        rows.rhs.push_back(0.0);
    }
    rows.equalities = equalities;
    return rows;
}

// Column 1 couples with column 0 only, but in an equality; 2 hangs on 0 by
// two rows; 3 and 4 hang on each other, and so do 7 and 8 (the first of each
// pair is taken); 5 has two partners, 6 a row of three.
TEST(PendantColumnsTest, AColumnWhoseInequalitiesAllCoupleItWithOneOtherHangsOnIt)
{
    const ReducedRows rows = Rows({{{0, 1}, {1, 1}},
                                   {{2, -1}, {0, 1}},
                                   {{0, 0.5}, {2, -1}},
                                   {{3, 1}, {4, -1}},
                                   {{5, 1}, {0, 1}},
                                   {{5, 1}, {6, 1}},
                                   {{6, 1}, {4, 1}, {0, 1}},
                                   {{7, 1}, {8, 1}}},
                                  1);
    const PendantColumns pendants(rows, 9, true);
    const std::vector<bool> pendant{false, false, true, true, false, false, false, true, false};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(pendants.IsPendant(k), pendant[k]) << "column " << k;
    const std::vector<bool> owned{true, true, true, false, false, false, true};
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(pendants.OwnsRow(r), owned[r]) << "inequality " << r;

    const PendantColumns none(rows, 9, false);
    EXPECT_TRUE(none.Empty());
}

// Pendant 1 on column 0 by the rows x0 - x1 <= 0 and 0.5 x0 - x1 <= 0
// (column 0 also in an equality with column 2).
// Where the first row's weight outgrows the second's by 1e20, the partner's
// diagonal takes (u0 u1 (q0 - q1)^2 + b (u0 q0^2 + u1 q1^2)) / (b + u0 + u1)
// = 0.25 + b to rounding, which the difference sum u q^2 - (sum u q)^2 / m_kk
// loses entirely. With moderate weights, eliminating and substituting back
// solves the two rows of the Newton system exactly.
TEST(PendantColumnsTest, ThePartnerTakesThePendantsSchurComplementWithoutCancellation)
{
    const ReducedRows rows = Rows({{{0, 1}, {2, 1}}, {{0, 1}, {1, -1}}, {{0, 0.5}, {1, -1}}}, 1);
    PendantColumns pendants(rows, 3, true);
    ASSERT_TRUE(pendants.IsPendant(1));
    const double b = 1e-9;
    pendants.Weigh({1e20, 1.0}, {1.0, 1.0}, {0.0, b, 0.0});
    EXPECT_NEAR(pendants.Complement(0), 0.25 + b, 1e-15);

    const std::vector<double> z{3.0, 2.0}, s{1.0, 4.0};
    const double own0 = 0.7, own1 = 0.2;
    pendants.Weigh(z, s, {own0, own1, 0.0});
    // The full rows: u = (3, 0.5), q = (-1, -0.5).
    const double m00 = own0 + 3.0 * 1.0 + 0.5 * 0.25, m01 = -(3.0 + 0.5 * 0.5), m11 = own1 + 3.5;
    const std::vector<double> rhs{1.5, -2.0, 0.0};
    std::vector<double> reduced = rhs;
    pendants.Eliminate(reduced);
    std::vector<double> dx{reduced[0] / (own0 + pendants.Complement(0)), 0.0, 0.0};
    pendants.BackSubstitute(rhs, dx);
    EXPECT_NEAR(m00 * dx[0] + m01 * dx[1], rhs[0], 1e-14);
    EXPECT_NEAR(m01 * dx[0] + m11 * dx[1], rhs[1], 1e-14);
}

} // namespace
