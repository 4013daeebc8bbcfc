#include "ClusterAlgorithms.h"
#include "MatrixSize.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

bool Holds(const std::vector<int>& list, int v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Appends v unless the list holds it; true when it was appended.
bool AppendNew(std::vector<int>& list, int v)
{
    if (Holds(list, v))
        return false;
    list.push_back(v);
    return true;
}

// Grows one block from row s by alternating row scans (rows -> columns) and
// column scans (columns -> rows) until a pass adds nothing. The seed row
// leaves the row list after the first row scan and comes back through its
// own columns, so a block's rows appear in the order the columns reach them.
void GrowBlock(const TNT::Matrix<double>& B, int s, std::vector<bool>& rowVisited,
               std::vector<bool>& colVisited, std::vector<int>& I, std::vector<int>& K)
{
    const int m = B.num_rows(), n = B.num_cols();
    I.assign(1, s);
    K.clear();
    bool firstPass = true;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int r : I) {
            if (rowVisited[r])
                continue;
            for (int c = 0; c < n; ++c)
                if (B[r][c] != 0.0 && AppendNew(K, c))
                    changed = true;
            if (!K.empty())
                rowVisited[r] = true;
        }
        if (firstPass) {
            I.pop_back();
            firstPass = false;
        }
        for (int c : K) {
            if (colVisited[c])
                continue;
            for (int r = 0; r < m; ++r)
                if (B[r][c] != 0.0 && AppendNew(I, r))
                    changed = true;
            colVisited[c] = true;
        }
    }
}

} // namespace

ClusterOrder ClusterBlocks(const TNT::Matrix<double>& A, double t)
{
    const int m = A.num_rows(), n = A.num_cols();
    TNT::Matrix<double> B(A);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            if (!(std::fabs(B[i][j]) > t))
                B[i][j] = 0.0;

    std::vector<bool> rowVisited(m, false), colVisited(n, false);
    ClusterOrder order;
    std::vector<int> I, K;
    for (int s = 0; s < m; ++s) {
        if (rowVisited[s])
            continue;
        GrowBlock(B, s, rowVisited, colVisited, I, K);
        order.cols.insert(order.cols.end(), K.begin(), K.end());
        order.rows.insert(order.rows.end(), I.begin(), I.end());
    }
    for (int r = 0; r < m; ++r)
        if (!rowVisited[r])
            order.rows.push_back(r);
    for (int c = 0; c < n; ++c)
        if (!colVisited[c])
            order.cols.push_back(c);

    const int rows = static_cast<int>(order.rows.size());
    const int cols = static_cast<int>(order.cols.size());
    order.reordered = TNT::Matrix<double>(rows, cols, 0.0);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            order.reordered[i][j] = B[order.rows[i]][order.cols[j]];
    return order;
}

TNT::Matrix<double> EpsilonDecomposition(const TNT::Matrix<double>& A, double e)
{
    const int m = A.num_rows(), n = A.num_cols();
    std::vector<std::set<int>> links(m);
    for (int i = 0; i < m; ++i) {
        links[i].insert(i);
        for (int j = 0; j < n; ++j)
            if (std::fabs(A[i][j]) > e)
                links[i].insert(j);
    }

    // owner[x]: the group holding index x, or -1. Groups never overlap (a
    // row joins the first group it touches, and every group is closed before
    // the next one is founded), so the lowest owner is the first group.
    std::vector<int> owner(std::max(m, n), -1);
    std::vector<std::set<int>> groups;
    std::vector<bool> assigned(m, false);
    std::size_t width = 0;
    auto join = [&](int row, int g) {
        for (int x : links[row]) {
            if (groups[g].insert(x).second)
                owner[x] = g;
        }
        assigned[row] = true;
        width = std::max(width, groups[g].size());
    };
    auto firstTouchedGroup = [&](int row) {
        int first = -1;
        for (int x : links[row])
            if (owner[x] >= 0 && (first < 0 || owner[x] < first))
                first = owner[x];
        return first;
    };

    for (int k = 0; k < m; ++k) {
        if (assigned[k])
            continue;
        int g = firstTouchedGroup(k);
        if (g < 0) {
            groups.emplace_back();
            g = static_cast<int>(groups.size()) - 1;
        }
        join(k, g);
        // Close the groups: the first unassigned row touching any group
        // joins it, then the scan starts again from row 0.
        bool grew = true;
        while (grew) {
            grew = false;
            for (int q = 0; q < m && !grew; ++q) {
                if (assigned[q])
                    continue;
                int touched = firstTouchedGroup(q);
                if (touched >= 0) {
                    join(q, touched);
                    grew = true;
                }
            }
        }
    }

    if (groups.empty())
        return TNT::Matrix<double>(1, 1, -1.0);
    if (!MatrixSizeAllowed(static_cast<long long>(groups.size()), static_cast<long long>(width), 0))
        return TNT::Matrix<double>();
    TNT::Matrix<double> result(static_cast<int>(groups.size()), static_cast<int>(width), -1.0);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        int j = 0;
        for (int x : groups[g])
            result[static_cast<int>(g)][j++] = x + 1;
    }
    return result;
}
