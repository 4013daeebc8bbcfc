#include "OPFStart.h"

#include <flowcore/Load.h>

#include "CurveSlope.h"
#include "DCModel.h"
#include "LocalLeastCost.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A row or bound holds within this share of its size (at least 1).
const double Feasibility = 1e-9;
// A rating or angle limit binds within this share of its size (at least 1).
const double Binding = 1e-6;

double Size(double b)
{
    return std::max(1.0, std::fabs(b));
}

double RowTimes(const OPFProblem& p, int r, const std::vector<double>& x)
{
    double ax = 0.0;
    for (int e = p.rowStart[r]; e < p.rowStart[r + 1]; ++e)
        ax += p.values[e] * x[p.columns[e]];
    return ax;
}

// Gives the terms convex on their bounds the least-cost sharing
// (ShareAmongConvexUnits) of what the others leave them, those held: no
// other sharing of it costs less, and a start from a minimiser's answer,
// every convex term a little off the price, then needs a few descent steps,
// not one for each term.
void ShareAmongConvexTerms(const std::vector<DispatchUnit>& terms, double base, std::vector<double>& shares)
{
    std::vector<DispatchUnit> convex;
    std::vector<std::size_t> index;
    double rest = 0.0;
    for (std::size_t t = 0; t < terms.size(); ++t)
        if (ConvexOn(*terms[t].Curve, base * terms[t].Lower, base * terms[t].Upper)) {
            convex.push_back(terms[t]);
            index.push_back(t);
            rest += shares[t];
        }
    if (convex.empty())
        return;
    std::vector<double> x;
    ShareAmongConvexUnits(convex, base, rest, x);
    for (std::size_t c = 0; c < convex.size(); ++c)
        shares[index[c]] = x[c];
}

// m(Y) = -c(-Y): the cost of y = -D for a benefit c of the demand D.
CostCurve Mirrored(const CostCurve& curve)
{
    CostCurve mirrored(curve);
    for (std::size_t k = 0; k < mirrored.Coefficients.size(); ++k)
        mirrored.Coefficients[k] *= k % 2 == 0 ? -1.0 : 1.0;
    std::reverse(mirrored.Points.begin(), mirrored.Points.end());
    std::reverse(mirrored.Values.begin(), mirrored.Values.end());
    for (double& y : mirrored.Points)
        y = -y;
    for (double& v : mirrored.Values)
        v = -v;
    mirrored.Min = -curve.Max;
    mirrored.Max = -curve.Min;
    return mirrored;
}

// The sharing's terms, every one priced at PBase: the units, then the
// first loads' demands mirrored; term t's share is sign_t x[column_t].
struct SharingTerms {
    std::vector<CostCurve> mirrored;
    std::vector<DispatchUnit> terms;
    std::vector<std::pair<int, double>> columns; // column, sign

    // False where a unit's bus is priced at another base.
    bool Of(const OPFProblem& p, const std::vector<Bus>& buses, double PBase)
    {
        mirrored.reserve(p.n);
        for (std::size_t k = 0; k < p.units.size(); ++k) {
            if (buses[p.unitBus[k]].MVABase != PBase)
                return false;
            const int j = p.generation + static_cast<int>(k);
            terms.push_back({&p.units[k]->Cost, p.lower[j], p.upper[j]});
            columns.emplace_back(j, 1.0);
        }
        for (int i = 0; p.demand >= 0 && i < p.n; ++i) {
            if (buses[i].LoadPtrs.empty())
                continue;
            const int j = p.demand + i;
            mirrored.push_back(Mirrored(buses[i].LoadPtrs.front()->Cost));
            terms.push_back({&mirrored.back(), -p.upper[j], -p.lower[j]});
            columns.emplace_back(j, -1.0);
        }
        return true;
    }
};

// The balances' sum, which every sharing must meet: the network's angles cancel in it.
double BalancesTotal(const OPFProblem& p)
{
    double total = 0.0;
    for (int i = 0; i < p.n; ++i)
        total += p.b[i];
    return total;
}

// x's angles: the DC power flow of its bus injections, the swing angle at its bound.
bool FillAngles(const OPFProblem& p, const StudyNetwork& net, std::vector<double>& x)
{
    const DCNetwork& network = net.DC();
    std::vector<double> injection(p.n, 0.0), withdrawal(p.n), angles;
    for (std::size_t k = 0; k < p.units.size(); ++k)
        injection[p.unitBus[k]] += x[p.generation + k];
    for (int i = 0; p.demand >= 0 && i < p.n; ++i)
        injection[i] -= x[p.demand + i];
    // Row i: injection_i - (B' theta)_i = b_i; the flow adds C_i itself.
    for (int i = 0; i < p.n; ++i)
        withdrawal[i] = p.b[i] - network.ConstantWithdrawal(i) - injection[i];
    if (net.Angles(withdrawal, angles).kind != DCStatus::Kind::Solved)
        return false;
    for (int i = 0; i < p.n; ++i)
        x[p.angle + i] = p.lower[p.angle] + angles[i];
    return true;
}

// True when x meets every balance, lies strictly inside every rating and
// angle limit, and within its other bounds, all of them finite.
bool InsideWithoutBinding(const OPFProblem& p, const std::vector<double>& x)
{
    for (int r = 0; r < p.n; ++r)
        if (std::fabs(RowTimes(p, r, x) - p.b[r]) > Feasibility * Size(p.b[r]))
            return false;
    for (int r = p.n; r < p.n + 2 * p.m; ++r)
        if (p.b[r] < 1e30 && RowTimes(p, r, x) > p.b[r] - Binding * Size(p.b[r]))
            return false;
    for (int j = 1; j < p.n; ++j) {
        const double theta = x[p.angle + j];
        if (theta < p.lower[p.angle + j] + Binding || theta > p.upper[p.angle + j] - Binding)
            return false;
    }
    // The studies refuse infinite limits, a start among them too.
    for (int j = 0; j < p.angle; ++j) {
        if (!std::isfinite(p.lower[j]) || !std::isfinite(p.upper[j]))
            return false;
        if (x[j] < p.lower[j] - Feasibility * Size(p.lower[j]) || x[j] > p.upper[j] + Feasibility * Size(p.upper[j]))
            return false;
    }
    return true;
}

} // namespace

StudyNetwork::StudyNetwork(const std::vector<Bus>& buses, const std::vector<Branch>& branches,
                           std::vector<double> shifts, double PBase)
    : buses(buses), branches(branches), shifts(std::move(shifts)), PBase(PBase)
{
}

const DCNetwork& StudyNetwork::DC() const
{
    if (!dc_)
        dc_ = std::make_unique<DCNetwork>(MakeDCNetwork(buses, branches, shifts));
    return *dc_;
}

DCStatus StudyNetwork::Angles(const std::vector<double>& withdrawal, std::vector<double>& angles) const
{
    if (!flow_)
        flow_ = std::make_unique<DCAngleSolver>(DC());
    return flow_->Angles(withdrawal, angles);
}

std::vector<double> PresentPoint(const OPFProblem& p, const std::vector<Bus>& buses)
{
    std::vector<double> x(p.nvar, 0.0);
    for (std::size_t k = 0; k < p.units.size(); ++k)
        x[p.generation + k] = p.units[k]->Output.real();
    for (int i = 0; p.demand >= 0 && i < p.n; ++i)
        if (!buses[i].LoadPtrs.empty())
            x[p.demand + i] = buses[i].LoadPtrs.front()->SP.real();
    return x;
}

bool LocalLeastCostFromStart(const OPFProblem& p, const StudyNetwork& net, std::vector<double>& x)
{
    const double PBase = net.PBase;
    SharingTerms sharing;
    if (!sharing.Of(p, net.buses, PBase))
        return false;
    const std::vector<DispatchUnit>& terms = sharing.terms;
    const auto& columns = sharing.columns;
    std::vector<double> shares;
    for (const auto& [column, sign] : columns)
        shares.push_back(sign * x[column]);
    const double total = BalancesTotal(p);
    double shared = 0.0;
    for (double share : shares)
        shared += share;
    if (std::fabs(shared - total) > Feasibility * Size(total)) {
        // A start off the balance: the least-cost sharing of the total.
        Dispatch dispatch;
        if (DispatchFixedSum(terms, PBase, total, dispatch) != DispatchOutcome::Shared)
            return false;
        shares = dispatch.X;
    } else if (!LocalLeastCost(terms, PBase, shares)) {
        // The descent keeps a sharing that is a local least cost as it is.
        ShareAmongConvexTerms(terms, PBase, shares);
        if (!DescendToLocalLeastCost(terms, PBase, shares))
            return false;
    }
    for (std::size_t t = 0; t < terms.size(); ++t)
        x[columns[t].first] = columns[t].second * shares[t];
    if (!FillAngles(p, net, x))
        return false;
    SettleEpigraphs(p, x);
    return InsideWithoutBinding(p, x);
}

bool SharedStart(const OPFProblem& p, const StudyNetwork& net, std::vector<double>& x)
{
    const double PBase = net.PBase;
    SharingTerms sharing;
    if (!sharing.Of(p, net.buses, PBase))
        return false;
    for (const DispatchUnit& term : sharing.terms)
        if (!ConvexOn(*term.Curve, PBase * term.Lower, PBase * term.Upper))
            return false;
    double least = 0.0, most = 0.0;
    for (const DispatchUnit& term : sharing.terms) {
        least += term.Lower;
        most += term.Upper;
    }
    const double total = BalancesTotal(p);
    if (!(total >= least && total <= most))
        return false;
    std::vector<double> shares;
    ShareAmongConvexUnits(sharing.terms, PBase, total, shares);
    for (std::size_t t = 0; t < sharing.terms.size(); ++t)
        x[sharing.columns[t].first] = sharing.columns[t].second * shares[t];
    if (!FillAngles(p, net, x))
        return false;
    SettleEpigraphs(p, x);
    return true;
}
