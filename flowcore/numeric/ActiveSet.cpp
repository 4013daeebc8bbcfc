// Active rows and their multipliers at a solution.
#include "LinearProblem.h"

#include <jama_qr.h>
#include <tnt_array2d.h>

#include <algorithm>
#include <cmath>

std::vector<int> ActiveRows(const LinearProblem& p, const std::vector<double>& x)
{
    std::vector<int> active;
    for (int i = 0; i < p.ncon; ++i) {
        const bool equality = i < p.neq;
        if (equality) {
            active.push_back(i);
        } else if (p.b[i] < NoLimit) {
            const double slack = p.b[i] - p.Row(i, x.data());
            if (slack <= p.tolerance * std::max(1.0, std::fabs(p.b[i])))
                active.push_back(i);
        }
    }
    return active;
}

// At a solution of min f subject to the active rows and bounds,
//   grad f = sum_i lambda_i a_i + sum_j mu_j e_j   (free variables only),
// solved in the least-squares sense with a QR decomposition; the columns are
// the active rows followed by the unit vectors of the variables at a bound.
std::vector<double> Multipliers(const LinearProblem& p, const std::vector<double>& x,
                                const std::vector<int>& active, const std::vector<double>& gradient)
{
    std::vector<int> freeIndex, atBound;
    for (int j = 0; j < p.nvar; ++j) {
        if (p.Fixed(j))
            continue;
        if (x[j] <= p.lower[j] || x[j] >= p.upper[j])
            atBound.push_back(static_cast<int>(freeIndex.size()));
        freeIndex.push_back(j);
    }
    std::vector<double> lambda(active.size(), 0.0);
    const int rows = static_cast<int>(freeIndex.size());
    const int columns = static_cast<int>(active.size() + atBound.size());
    if (columns == 0 || columns > rows)
        return lambda;
    TNT::Array2D<double> m(rows, columns, 0.0), g(rows, 1, 0.0);
    for (int k = 0; k < rows; ++k)
        g[k][0] = gradient[freeIndex[k]];
    std::vector<double> row;
    for (size_t c = 0; c < active.size(); ++c) {
        p.DenseRow(active[c], row);
        for (int k = 0; k < rows; ++k)
            m[k][c] = row[freeIndex[k]];
    }
    for (size_t c = 0; c < atBound.size(); ++c)
        m[atBound[c]][active.size() + c] = 1.0;
    JAMA::QR<double> qr(m);
    if (!qr.isFullRank())
        return lambda;
    const TNT::Array2D<double> solution = qr.solve(g);
    for (size_t c = 0; c < active.size(); ++c)
        lambda[c] = solution[c][0];
    return lambda;
}
