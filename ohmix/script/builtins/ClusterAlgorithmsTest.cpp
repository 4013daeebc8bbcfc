/*
 * Checks ClusterBlocks and EpsilonDecomposition on small hand-made matrices. The tests cover the
 * threshold rule (an element must be strictly above the threshold, and NaN never is), the row and
 * column orders of the blocks, the -1 padding of groups, the refusal of a padded result too large
 * to build, and empty input.
 */
#include "ClusterAlgorithms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Builds an m x n matrix from v, read in row-major order, as the expected matrices below are
// written.
TNT::Matrix<double> Rows(int m, int n, std::vector<double> v)
{
    return TNT::Matrix<double>(m, n, v.data());
}

// The ASSERTs on the sizes end the function early, so the loop never indexes past a smaller
// matrix.
void ExpectMatrix(const TNT::Matrix<double>& actual, const TNT::Matrix<double>& expected)
{
    ASSERT_EQ(actual.num_rows(), expected.num_rows());
    ASSERT_EQ(actual.num_cols(), expected.num_cols());
    for (int i = 0; i < actual.num_rows(); ++i)
        for (int j = 0; j < actual.num_cols(); ++j)
            EXPECT_EQ(actual[i][j], expected[i][j]) << "at " << i << "," << j;
}

TEST(ClusterBlocks, GathersLinkedRowsAndColumns)
{
    // Row 0 reaches columns 0 and 2, and column 0 brings back rows 0 and 2, so the first block is
    // rows {0,2} by columns {0,2}. Row 1 with column 1 forms the second block.
    ClusterOrder order = ClusterBlocks(Rows(3, 3, {1, 0, 1, 0, 1, 0, 1, 0, 0}), 0.5);
    ExpectMatrix(order.reordered, Rows(3, 3, {1, 1, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(order.rows, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(order.cols, (std::vector<int>{0, 2, 1}));
}

TEST(ClusterBlocks, ThresholdRemovesEqualAndNaNElements)
{
    // 0.5 equals the threshold and NaN never exceeds it: both vanish, leaving
    // only the -2 that links row 1 with column 0.
    TNT::Matrix<double> A = Rows(2, 3, {0.5, std::nan(""), 0.1, -2, 0, 0});
    ClusterOrder order = ClusterBlocks(A, 0.5);
    // Row 0 keeps no element, so no block visits it and it goes after row 1's block. The empty
    // columns 1 and 2 follow column 0.
    EXPECT_EQ(order.rows, (std::vector<int>{1, 0}));
    EXPECT_EQ(order.cols, (std::vector<int>{0, 1, 2}));
    ExpectMatrix(order.reordered, Rows(2, 3, {-2, 0, 0, 0, 0, 0}));
    // ClusterBlocks thresholds a copy, so the argument keeps its 0.5.
    EXPECT_EQ(A[0][0], 0.5);
}

TEST(ClusterBlocks, EverythingBelowThresholdKeepsNaturalOrder)
{
    // With a threshold of 3, the elements -3 and 3 only equal the threshold, so every element is
    // zeroed and both leftover loops give the natural order.
    ClusterOrder order = ClusterBlocks(Rows(2, 3, {1, -3, 2, 0, 3, 1}), 3);
    ExpectMatrix(order.reordered, TNT::Matrix<double>(2, 3, 0.0));
    EXPECT_EQ(order.rows, (std::vector<int>{0, 1}));
    EXPECT_EQ(order.cols, (std::vector<int>{0, 1, 2}));
}

TEST(ClusterBlocks, ChainsBlocksThroughSharedColumns)
{
    // Rows 0 and 2 share column 3, rows 2 and 3 share column 1; row 1 stands
    // alone with column 0 and column 2 is empty.
    TNT::Matrix<double> A = Rows(4, 4, {0, 0, 0, 1,
                                        1, 0, 0, 0,
                                        0, 1, 0, 1,
                                        0, 1, 0, 0});
    // A threshold of 0 keeps every non-zero element. Row 0 gives column 3, which gives row 2, then
    // column 1, then row 3. Row 1 with column 0 forms its own block, and the empty column 2 comes
    // last.
    ClusterOrder order = ClusterBlocks(A, 0);
    EXPECT_EQ(order.rows, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(order.cols, (std::vector<int>{3, 1, 0, 2}));
}

TEST(ClusterBlocks, EmptyMatrix)
{
    // With no rows, the block loop never runs and every order stays empty.
    ClusterOrder order = ClusterBlocks(TNT::Matrix<double>(), 0);
    EXPECT_EQ(order.reordered.num_rows(), 0);
    EXPECT_TRUE(order.rows.empty());
}

TEST(EpsilonDecomposition, GroupsConnectedIndices)
{
    // Rows 0 and 1 link to each other, while rows 2 and 3 link only to themselves. The widest
    // group has 2 members, so the single groups are padded with one -1.
    TNT::Matrix<double> A = Rows(4, 4, {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    ExpectMatrix(EpsilonDecomposition(A, 0.5), Rows(3, 2, {1, 2, 3, -1, 4, -1}));

    TNT::Matrix<double> I = Rows(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    ExpectMatrix(EpsilonDecomposition(I, 0.5), Rows(3, 1, {1, 2, 3}));
}

// Rows 0 .. h-1 all link to column 0 (one group of h indices), rows h ..
// m-1 stand alone: m - h + 1 rows of width h, beyond the element limit.
TEST(EpsilonDecomposition, PaddedGroupsBeyondTheElementLimitAreRefused)
{
    // The first 12000 rows form one group of width 12000, and the other 12000 rows form single
    // groups. That gives 12001 rows of 12000 cells, 144,012,000 in all, so an empty matrix is
    // returned.
    const int h = 12000, m = 24000;
    TNT::Matrix<double> A(m, 1, 0.0);
    for (int i = 0; i < h; ++i)
        A[i][0] = 1.0;
    EXPECT_EQ(EpsilonDecomposition(A, 0.5).num_rows(), 0);
}

TEST(EpsilonDecomposition, ColumnsBeyondTheRowsJoinTheirRows)
{
    // Row 1 links only to index 1, which row 0's group already owns, so row 1 joins {0,1}. Row 2
    // founds {2,3,4} from columns 3 and 4.
    TNT::Matrix<double> A = Rows(3, 5, {0, 1, 0, 0, 0,
                                        0, 0, 0, 0, 0,
                                        0, 0, 0, 2, -2});
    ExpectMatrix(EpsilonDecomposition(A, 0.5), Rows(2, 3, {1, 2, -1, 3, 4, 5}));

    // Rows 0 and 1 both reach column 3, so they form one group with it.
    TNT::Matrix<double> B = Rows(2, 4, {0, 0, 0, 1, 0, 0, 0, 1});
    // Row 1 reaches index 3, which group {0,3} owns, so row 1 joins that group and it becomes
    // {0,1,3}.
    ExpectMatrix(EpsilonDecomposition(B, 0.5), Rows(1, 3, {1, 2, 4}));
}

TEST(EpsilonDecomposition, EpsilonItselfIsNoLinkAndNegativeLinksAll)
{
    // An element of 0.5 equal to e is no link, so each row stands alone. With e = -1, every
    // magnitude exceeds e, so all indices join one group.
    TNT::Matrix<double> A = Rows(2, 2, {0, 0.5, 0.5, 0});
    ExpectMatrix(EpsilonDecomposition(A, 0.5), Rows(2, 1, {1, 2}));
    ExpectMatrix(EpsilonDecomposition(A, -1), Rows(1, 2, {1, 2}));
}

TEST(EpsilonDecomposition, NoRowsGivesMinusOne)
{
    // With no rows, no group is founded and the result is [-1].
    ExpectMatrix(EpsilonDecomposition(TNT::Matrix<double>(), 0.5), Rows(1, 1, {-1}));
}

} // namespace
