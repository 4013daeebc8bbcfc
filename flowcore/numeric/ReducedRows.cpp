#include "ReducedRows.h"

#include "Certificate.h"

#include <algorithm>
#include <cmath>

bool Reduce(const LinearProblem& p, const std::vector<double>& x, Reduction& r)
{
    r.position.assign(p.nvar, -1);
    for (int j = 0; j < p.nvar; ++j)
        if (!p.Fixed(j)) {
            r.position[j] = static_cast<int>(r.freeIndex.size());
            r.freeIndex.push_back(j);
        }
    ReducedRows& rows = r.rows;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = pass == 0 ? 0 : p.neq; i < (pass == 0 ? p.neq : p.ncon); ++i) {
            if (pass == 1 && p.b[i] >= NoLimit)
                continue;
            double rhs = p.b[i], largest = 0.0;
            const size_t first = rows.column.size();
            for (int k = p.rowStart[i]; k < p.rowStart[i + 1]; ++k) {
                const int j = p.columns[k];
                if (r.position[j] < 0) {
                    rhs -= p.values[k] * x[j];
                } else if (p.values[k] != 0.0) {
                    rows.column.push_back(r.position[j]);
                    rows.value.push_back(p.values[k]);
                    largest = std::max(largest, std::fabs(p.values[k]));
                }
            }
            if (rows.column.size() == first) {
                const double slack = CertificateTolerance * std::max(1.0, std::fabs(p.b[i]));
                if (pass == 0 ? std::fabs(rhs) > slack : rhs < -slack)
                    return false;
                continue;
            }
            const double scale = 1.0 / largest;
            for (size_t k = first; k < rows.value.size(); ++k)
                rows.value[k] *= scale;
            rows.start.push_back(static_cast<int>(rows.column.size()));
            rows.rhs.push_back(scale * rhs);
            rows.scale.push_back(scale);
            rows.problemRow.push_back(i);
            rows.equalities += pass == 0;
        }
    return true;
}
