// The DC optimal power flows: Net::DCOPF (generation free), Net::DCOPFFlexD
// (demand free) and Net::DCOPFFlexGD (both free).
//
// Variables per bus i (per unit of PBase, radians): demand D_i, generation
// P_i, angle theta_i. The net injection of bus i in the DC model is minus row
// i of the susceptance matrix times the angles:
//   P_i - D_i = -sum_j B[i][j] theta_j            (n equality rows)
// and the flow of branch k from f to t is (theta_f - theta_t) / X_k, held
// within its rating in both directions:
//   (theta_t - theta_f) / X_k <= RATEA_k / PBase  (row n + k)
//   (theta_f - theta_t) / X_k <= RATEA_k / PBase  (row n + m + k)
// An unrated branch (RATEA 0) gets 1e30: no limit.
#include "DCOPF.h"

#include <flowcore/Net.h>

#include "MinConGenLin.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace {

Net* DCOPFNet = nullptr;
Net* DCOPFFlexDNet = nullptr;
Net* DCOPFFlexGDNet = nullptr;
bool Solved = false;

const double AngleRange = 1.57;
const double OPFTolerance = 0.001;
const int FlexGDEvaluationLimit = 10000;

enum class FreeSide { Generation, Demand, Both };

// The constraint matrix, right-hand sides and bounds of one solver.
struct OPFProblem {
    int n = 0, m = 0;
    int demand = -1, generation = -1, angle = 0; // first column of each variable group, -1: absent
    int nvar = 0, ncon = 0;
    std::vector<double> a, b, lower, upper;

    double& A(int row, int column) { return a[static_cast<size_t>(row) * nvar + column]; }
};

// The preconditions the constraint matrix needs: buses, a positive base, B
// built for these buses and a non-zero reactance on every branch.
bool Formable(const std::vector<Bus>& buses, const std::vector<Branch>& branches, const TNT::Array2D<double>& B,
              double PBase)
{
    const int n = static_cast<int>(buses.size());
    if (n == 0 || !(PBase > 0.0) || B.dim1() != n || B.dim2() != n)
        return false;
    for (const Branch& branch : branches)
        if (branch.X() == 0.0)
            return false;
    return true;
}

OPFProblem BuildProblem(std::vector<Bus>& buses, const std::vector<Branch>& branches, const TNT::Array2D<double>& B,
                        double PBase, FreeSide side)
{
    OPFProblem p;
    p.n = static_cast<int>(buses.size());
    p.m = static_cast<int>(branches.size());
    const int n = p.n, m = p.m;
    switch (side) {
    case FreeSide::Generation: p.generation = 0; p.angle = n; break;
    case FreeSide::Demand: p.demand = 0; p.angle = n; break;
    case FreeSide::Both: p.demand = 0; p.generation = n; p.angle = 2 * n; break;
    }
    p.nvar = p.angle + n;
    p.ncon = n + 2 * m;
    p.a.assign(static_cast<size_t>(p.ncon) * p.nvar, 0.0);
    p.b.assign(p.ncon, 0.0);
    p.lower.assign(p.nvar, 0.0);
    p.upper.assign(p.nvar, 0.0);

    // Balance rows; the three forms say the same: P_i - D_i = -(B theta)_i.
    for (int i = 0; i < n; ++i) {
        Bus& bus = buses[i];
        const double thetaSign = side == FreeSide::Both ? -1.0 : 1.0;
        for (int j = 0; j < n; ++j)
            p.A(i, p.angle + j) = thetaSign * B[i][j];
        if (side == FreeSide::Generation) {
            p.A(i, p.generation + i) = 1.0;
            p.b[i] = bus.LoadPtrs.empty() ? 0.0 : bus.SumLoads().real();
        } else if (side == FreeSide::Demand) {
            p.A(i, p.demand + i) = -1.0;
            p.b[i] = bus.GenPtrs.empty() ? 0.0 : -bus.GenSum.real();
        } else {
            p.A(i, p.demand + i) = 1.0;
            p.A(i, p.generation + i) = -1.0;
        }
    }
    // Branch rows, every branch whatever its status.
    for (int k = 0; k < m; ++k) {
        const Branch& branch = branches[k];
        const double y = 1.0 / branch.X();
        const double limit = branch.RATEA() == 0.0 ? 1e30 : branch.RATEA() / PBase;
        p.A(n + k, p.angle + branch.FromIndex) = -y;
        p.A(n + k, p.angle + branch.ToIndex) = y;
        p.A(n + m + k, p.angle + branch.FromIndex) = y;
        p.A(n + m + k, p.angle + branch.ToIndex) = -y;
        p.b[n + k] = limit;
        p.b[n + m + k] = limit;
    }
    // Bounds: the swing angle fixed, the others within 1.57 of it; bus
    // generation within the bus sums, demand within the first load's curve.
    const double a0 = buses[0].V.imag();
    for (int j = 0; j < n; ++j) {
        p.lower[p.angle + j] = j == 0 ? a0 : a0 - AngleRange;
        p.upper[p.angle + j] = j == 0 ? a0 : a0 + AngleRange;
    }
    for (int i = 0; i < n; ++i) {
        const Bus& bus = buses[i];
        if (p.generation >= 0 && !bus.GenPtrs.empty()) {
            p.lower[p.generation + i] = bus.PMinSum;
            p.upper[p.generation + i] = bus.PMaxSum;
        }
        if (p.demand >= 0 && !bus.LoadPtrs.empty()) {
            const CostCurve& curve = bus.LoadPtrs.front()->Cost;
            p.lower[p.demand + i] = curve.Min / PBase;
            p.upper[p.demand + i] = curve.Max / PBase;
        }
    }
    return p;
}

// The outputs every call requests and nothing reads.
struct UnreadOutputs {
    int activeCount = 0;
    std::vector<int> active;
    std::vector<double> multipliers;
    explicit UnreadOutputs(const OPFProblem& p) : active(p.ncon + 2 * p.nvar, 0), multipliers(p.nvar, 0.0) {}
};

// Sum of the first loads' benefits at x[demand + i] * PBase (MW).
double DemandBenefit(Net& net, const double x[], int demand)
{
    double benefit = 0.0;
    const std::vector<Bus>& buses = net.Buses();
    for (size_t i = 0; i < buses.size(); ++i)
        if (!buses[i].LoadPtrs.empty())
            benefit += buses[i].LoadPtrs.front()->Cost.Cost(x[demand + i] * net.PBase());
    return benefit;
}

// Sum of the buses' least generation costs at x[generation + i].
double GenerationCost(Net& net, const double x[], int generation)
{
    double cost = 0.0;
    std::vector<Bus>& buses = net.Buses();
    for (size_t i = 0; i < buses.size(); ++i)
        cost += buses[i].DistributeGens(x[generation + i]);
    return cost;
}

void DCOPFObjective(int, double x[], double* f)
{
    *f = GenerationCost(*DCOPFNet, x, 0);
}

void DCOPFFlexDObjective(int, double x[], double* f)
{
    *f = -DemandBenefit(*DCOPFFlexDNet, x, 0);
}

void DCOPFFlexGDObjective(int nvar, double x[], double* f)
{
    const int n = nvar / 3;
    *f = GenerationCost(*DCOPFFlexGDNet, x, n) - DemandBenefit(*DCOPFFlexGDNet, x, 0);
}

// The first load of every bus with loads takes its optimal demand x[i].
void WriteDemands(std::vector<Bus>& buses, const std::vector<double>& x)
{
    for (size_t i = 0; i < buses.size(); ++i) {
        Bus& bus = buses[i];
        if (bus.LoadPtrs.empty())
            continue;
        Load& load = *bus.LoadPtrs.front();
        load.SP.real(x[i]);
        bus.SumLoadP();
    }
}

// Error print procedure of Net::DCOPFFlexGD: four lines on the standard output.
void IMSLErrorHandler(int type, long code, const char* function, const char* message)
{
    std::cout << "Error message type " << type << std::endl;
    std::cout << "Error code " << code << std::endl;
    std::cout << "From function " << function << std::endl;
    std::cout << message << std::endl;
}

} // namespace

bool LastDCOPFSolved()
{
    return Solved;
}

// Least total generation cost for the fixed demand. Starts from the economic
// dispatch; on a solution the generators hold their least-cost shares of the
// optimal bus generations and the Newton-Raphson power flow runs on them.
// Returns the optimal cost, or -1.0 ("No DCOPF solution").
double Net::DCOPF()
{
    Solved = false;
    DCOPFNet = this;
    if (!Formable(Buses_, Branches_, B_, PBase_)) {
        NetError(__FILE__, __LINE__, "No DCOPF solution");
        return -1.0;
    }
    for (Bus& bus : Buses_)
        bus.SumGens();
    OPFProblem p = BuildProblem(Buses_, Branches_, B_, PBase_, FreeSide::Generation);
    ED();
    std::vector<double> start(p.nvar), x(p.nvar, 0.0);
    for (int i = 0; i < p.n; ++i) {
        start[p.generation + i] = Buses_[i].GenSum.real();
        start[p.angle + i] = Buses_[i].V.imag();
    }
    UnreadOutputs unread(p);
    double value = 0.0;
    if (!imsl_d_min_con_gen_lin(DCOPFObjective, p.nvar, p.ncon, p.n, p.a.data(), p.b.data(), p.lower.data(),
                                p.upper.data(), MinConSolutionArray, x.data(), MinConTolerance, OPFTolerance,
                                MinConStartPoint, start.data(), MinConActiveCount, &unread.activeCount,
                                MinConActiveList, unread.active.data(), MinConMultipliers, unread.multipliers.data(),
                                MinConObjectiveValue, &value, 0)) {
        NetError(__FILE__, __LINE__, "No DCOPF solution");
        return -1.0;
    }
    // The minimiser's last evaluation was at x: the generators hold its shares.
    for (Bus& bus : Buses_)
        bus.SumGens();
    Solved = true;
    NewtonRaphson();
    return value;
}

// Greatest total benefit of the first loads for the present generation
// (GenSum). On a solution the first loads take their optimal demands and the
// power flow runs. Returns the optimal value (minus the benefit), or -1.0.
double Net::DCOPFFlexD()
{
    Solved = false;
    DCOPFFlexDNet = this;
    if (!Formable(Buses_, Branches_, B_, PBase_)) {
        std::cout << "No DCOPFFlexD() solution" << std::endl;
        return -1.0;
    }
    OPFProblem p = BuildProblem(Buses_, Branches_, B_, PBase_, FreeSide::Demand);
    std::vector<double> x(p.nvar, 0.0);
    UnreadOutputs unread(p);
    double value = 0.0;
    if (!imsl_d_min_con_gen_lin(DCOPFFlexDObjective, p.nvar, p.ncon, p.n, p.a.data(), p.b.data(), p.lower.data(),
                                p.upper.data(), MinConSolutionArray, x.data(), MinConTolerance, OPFTolerance,
                                MinConActiveCount, &unread.activeCount, MinConActiveList, unread.active.data(),
                                MinConMultipliers, unread.multipliers.data(), MinConObjectiveValue, &value, 0)) {
        std::cout << "No DCOPFFlexD() solution" << std::endl;
        return -1.0;
    }
    WriteDemands(Buses_, x);
    Solved = true;
    NewtonRaphson();
    return value;
}

// Least generation cost minus demand benefit with both free. On a solution
// each bus's optimal generation is shared among its generators (one
// generator takes it whole with a reactive part of 0), the first loads take
// their demands and the power flow runs. Returns the optimal value, or -1.0.
double Net::DCOPFFlexGD()
{
    imsl_error_options(ErrorSetPrint, 4, 0, ErrorSetPrint, 7, 0, ErrorSetPrint, 5, 0, ErrorPrintProc,
                       IMSLErrorHandler, 0);
    Solved = false;
    DCOPFFlexGDNet = this;
    if (!Formable(Buses_, Branches_, B_, PBase_)) {
        std::cout << "No DCOPFFlexGD() solution" << std::endl;
        return -1.0;
    }
    OPFProblem p = BuildProblem(Buses_, Branches_, B_, PBase_, FreeSide::Both);
    std::vector<double> x(p.nvar, 0.0);
    UnreadOutputs unread(p);
    double value = 0.0;
    if (!imsl_d_min_con_gen_lin(DCOPFFlexGDObjective, p.nvar, p.ncon, p.n, p.a.data(), p.b.data(), p.lower.data(),
                                p.upper.data(), MinConSolutionArray, x.data(), MinConMaxEvaluations,
                                FlexGDEvaluationLimit, MinConTolerance, OPFTolerance, MinConActiveCount,
                                &unread.activeCount, MinConActiveList, unread.active.data(), MinConMultipliers,
                                unread.multipliers.data(), MinConObjectiveValue, &value, 0)) {
        std::cout << "No DCOPFFlexGD() solution" << std::endl;
        return -1.0;
    }
    for (int i = 0; i < p.n; ++i) {
        Bus& bus = Buses_[i];
        const double P = x[p.generation + i];
        if (bus.GenPtrs.size() == 1) {
            bus.GenPtrs.front()->Output = std::complex<double>(P, 0.0);
            bus.SumGens();
        } else if (bus.GenPtrs.size() > 1) {
            bus.DistributeGens(P); // shares P at least cost and sums the bus
        }
    }
    WriteDemands(Buses_, x);
    Solved = true;
    NewtonRaphson();
    return value;
}
