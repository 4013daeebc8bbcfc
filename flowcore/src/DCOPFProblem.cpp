#include "DCOPFProblem.h"

#include <flowcore/Load.h>

#include "BusDispatch.h"
#include "DCModel.h"

namespace {

const double AngleRange = 1.57;
const double NoLimit = 1e30;

// Appends rows entry by entry.
struct RowWriter {
    OPFProblem& p;
    void Put(int column, double value)
    {
        p.columns.push_back(column);
        p.values.push_back(value);
    }
    void End(double rhs)
    {
        p.b.push_back(rhs);
        p.rowStart.push_back(static_cast<int>(p.columns.size()));
    }
};

} // namespace

std::vector<double> OPFProblem::Dense() const
{
    std::vector<double> a(static_cast<size_t>(ncon) * nvar, 0.0);
    for (int r = 0; r < ncon; ++r)
        for (int e = rowStart[r]; e < rowStart[r + 1]; ++e)
            a[static_cast<size_t>(r) * nvar + columns[e]] += values[e];
    return a;
}

bool Formable(const std::vector<Bus>& buses, const std::vector<Branch>& branches, double PBase)
{
    if (buses.empty() || !(PBase > 0.0))
        return false;
    // The shifts take no part in the susceptances.
    const DCNetwork network = MakeDCNetwork(buses, branches, std::vector<double>(branches.size(), 0.0));
    return ReportDCStatus(branches, network.BranchStatus());
}

OPFProblem BuildProblem(std::vector<Bus>& buses, const std::vector<Branch>& branches,
                        const std::vector<double>& shifts, double PBase, FreeSide side)
{
    OPFProblem p;
    p.n = static_cast<int>(buses.size());
    p.m = static_cast<int>(branches.size());
    const int n = p.n, m = p.m;
    if (side != FreeSide::Generation)
        p.demand = 0;
    if (side != FreeSide::Demand) {
        p.generation = side == FreeSide::Both ? n : 0;
        for (int i = 0; i < n; ++i)
            for (Generator* unit : InServiceGens(buses[i].GenPtrs)) {
                p.units.push_back(unit);
                p.unitBus.push_back(i);
            }
    }
    p.angle = (p.demand >= 0 ? n : 0) + static_cast<int>(p.units.size());
    p.nvar = p.angle + n;
    p.ncon = n + 2 * m;
    p.rowStart.push_back(0);
    RowWriter rows{p};

    // Balance rows: sum of the bus's units - D_i - (B' theta)_i = rhs_i + C_i.
    const DCNetwork network = MakeDCNetwork(buses, branches, shifts);
    size_t unit = 0;
    for (int i = 0; i < n; ++i) {
        Bus& bus = buses[i];
        double rhs = 0.0;
        if (side == FreeSide::Generation)
            rhs = bus.LoadPtrs.empty() ? 0.0 : bus.SumLoads().real();
        else if (side == FreeSide::Demand)
            rhs = bus.GenPtrs.empty() ? 0.0 : -bus.GenSum.real();
        for (; unit < p.units.size() && p.unitBus[unit] == i; ++unit)
            rows.Put(p.generation + static_cast<int>(unit), 1.0);
        if (p.demand >= 0)
            rows.Put(p.demand + i, -1.0);
        for (const auto& [j, value] : network.Row(i))
            rows.Put(p.angle + j, -value);
        rows.End(rhs + network.ConstantWithdrawal(i));
    }
    // Branch rows: the flows the balance carries, within their ratings.
    for (int direction = 0; direction < 2; ++direction)
        for (int k = 0; k < m; ++k) {
            const Branch& branch = branches[k];
            if (!network.Carries(k)) {
                rows.End(NoLimit);
                continue;
            }
            const double sign = direction == 0 ? 1.0 : -1.0;
            const double y = sign * network.Susceptance(k);
            rows.Put(p.angle + branch.FromIndex, -y);
            rows.Put(p.angle + branch.ToIndex, y);
            rows.End(branch.RATEA() == 0.0 ? NoLimit : branch.RATEA() / PBase + sign * network.ShiftFlow(k));
        }

    p.lower.assign(p.nvar, 0.0);
    p.upper.assign(p.nvar, 0.0);
    const double a0 = buses[0].V.imag();
    for (int j = 0; j < n; ++j) {
        p.lower[p.angle + j] = j == 0 ? a0 : a0 - AngleRange;
        p.upper[p.angle + j] = j == 0 ? a0 : a0 + AngleRange;
    }
    for (size_t k = 0; k < p.units.size(); ++k) {
        p.lower[p.generation + k] = p.units[k]->PMin;
        p.upper[p.generation + k] = p.units[k]->PMax;
    }
    for (int i = 0; i < n; ++i) {
        const Bus& bus = buses[i];
        if (p.demand >= 0 && !bus.LoadPtrs.empty()) {
            const CostCurve& curve = bus.LoadPtrs.front()->Cost;
            p.lower[p.demand + i] = curve.Min / PBase;
            p.upper[p.demand + i] = curve.Max / PBase;
        }
    }
    return p;
}
