// The DC optimal power flows: Net::DCOPF (generation free), Net::DCOPFFlexD
// (demand free) and Net::DCOPFFlexGD (both free), over the rows and bounds
// of DCOPFProblem.h.
#include "DCOPF.h"

#include <flowcore/Net.h>

#include "CurveRanges.h"
#include "DCOPFProblem.h"
#include "ED.h"
#include "LeastCostRestarts.h"
#include "MinConGenLin.h"
#include "NoBuses.h"
#include "NumericError.h"
#include "OPFLocalMinimum.h"
#include "OPFDerivatives.h"
#include "OPFStart.h"
#include "OperatingPoint.h"

#include <algorithm>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The network and problem being solved, for the callbacks (the three studies
// never nest). One set per thread, so that hosts may solve networks in parallel.
thread_local Net* DCOPFNet = nullptr;
thread_local Net* DCOPFFlexDNet = nullptr;
thread_local Net* DCOPFFlexGDNet = nullptr;
thread_local const OPFProblem* Solving = nullptr;
thread_local bool Solved = false;

const double OPFTolerance = 0.001;
const int FlexGDEvaluationLimit = 10000;

// The outputs every call requests and nothing reads.
struct UnreadOutputs {
    int activeCount = 0;
    std::vector<int> active;
    std::vector<double> multipliers;
    explicit UnreadOutputs(const OPFProblem& p) : active(p.ncon + 2 * p.nvar, 0), multipliers(p.nvar, 0.0) {}
};

// The three objectives, and below their exact derivatives, as handed to the
// minimiser: times the problem's objectiveScale (DCOPFProblem.h).
void DCOPFObjective(int, double x[], double* f)
{
    *f = Solving->objectiveScale * UnitCost(*Solving, DCOPFNet->Buses(), x);
}

void DCOPFFlexDObjective(int, double x[], double* f)
{
    *f = -Solving->objectiveScale * DemandBenefit(*Solving, DCOPFFlexDNet->Buses(), DCOPFFlexDNet->PBase(), x);
}

void DCOPFFlexGDObjective(int, double x[], double* f)
{
    *f = Solving->objectiveScale * (UnitCost(*Solving, DCOPFFlexGDNet->Buses(), x) -
                                    DemandBenefit(*Solving, DCOPFFlexGDNet->Buses(), DCOPFFlexGDNet->PBase(), x));
}

void Scale(int nvar, double out[])
{
    for (int j = 0; j < nvar; ++j)
        out[j] *= Solving->objectiveScale;
}

template <DerivativeOrder order>
void DCOPFDerivative(int nvar, double x[], double out[])
{
    std::fill(out, out + nvar, 0.0);
    AddGenerationDerivatives(*Solving, DCOPFNet->Buses(), x, order, out);
    Scale(nvar, out);
}

template <DerivativeOrder order>
void DCOPFFlexDDerivative(int nvar, double x[], double out[])
{
    std::fill(out, out + nvar, 0.0);
    AddDemandDerivatives(*Solving, DCOPFFlexDNet->Buses(), DCOPFFlexDNet->PBase(), x, order, out);
    Scale(nvar, out);
}

template <DerivativeOrder order>
void DCOPFFlexGDDerivative(int nvar, double x[], double out[])
{
    std::fill(out, out + nvar, 0.0);
    AddGenerationDerivatives(*Solving, DCOPFFlexGDNet->Buses(), x, order, out);
    AddDemandDerivatives(*Solving, DCOPFFlexGDNet->Buses(), DCOPFFlexGDNet->PBase(), x, order, out);
    Scale(nvar, out);
}

// The problem's rows in the minimiser's sparse form.
struct SparseRows {
    MinConSparseRows rows;
    explicit SparseRows(const OPFProblem& p) : rows{p.rowStart.data(), p.columns.data(), p.values.data()} {}
};

// What sets one study's minimisation apart.
struct OPFStudy {
    MinConObjective objective;
    MinConGradientFunction gradient;
    MinConCurvatureFunction curvature;
    int evaluationLimit;
};

// Where piecewise-linear curves are priced by their variables the problem is
// partly a linear programme, and its variables without curvature that start
// near a bound block the interior point's first steps: where every curve is
// convex they start this share of the bound's size inside
// (MinConFlatStartMargin), which takes the generated grids' DCOPFFlexGD from
// 16-20 interior-point iterations to 11-12. In the same problems the
// interior point eliminates the curves' variables from its Newton matrix in
// closed form (MinConPendantElimination): a smaller matrix, whose factors
// near the optimum no longer meet the cancelling pivots that sent the
// generated grids' DCOPFFlexGD to the pivoting LU.
// Other problems keep their start and their answers as they were: where a
// curve is not convex, which local least cost the minimiser reaches depends
// on its start and on rounding.
const double PricedStartMargin = 0.1;

bool PricesCurvesByVariables(const OPFProblem& p)
{
    const auto priced = [](const Epigraph& e) { return e.column >= 0; };
    return std::any_of(p.unitEpigraph.begin(), p.unitEpigraph.end(), priced) ||
           std::any_of(p.demandEpigraph.begin(), p.demandEpigraph.end(), priced);
}

// The minimiser's MinConFlatStartMargin for p (0: none), convex where every curve is.
double FlatStartMargin(const OPFProblem& p, bool convex)
{
    return convex && PricesCurvesByVariables(p) ? PricedStartMargin : 0.0;
}

// Minimises study over p's rows and bounds from start (nullptr: the origin
// moved into the bounds), with the minimiser's MinConFlatStartMargin (and,
// where that is set, MinConPendantElimination), and
// again from a cheaper point where its answer fails the second-order test
// (MinimiseWithRestarts): Solved where x then holds the solution, its curve
// variables at their terms' values, and value the optimum there.
MinimiserOutcome Minimise(OPFProblem& p, const OPFStudy& study, const double* start, double flatStartMargin,
                          std::vector<double>& x, double& value)
{
    Solving = &p;
    const SparseRows sparse(p);
    UnreadOutputs unread(p);
    const auto minimise = [&](const double* from, std::vector<double>& answer, double& optimum) {
        answer.assign(p.nvar, 0.0);
        optimum = 0.0;
        if (!imsl_d_min_con_gen_lin(study.objective, p.nvar, p.ncon, p.n, nullptr, p.b.data(), p.lower.data(),
                                    p.upper.data(), MinConSolutionArray, answer.data(), MinConSparseMatrix,
                                    &sparse.rows, MinConGradient, study.gradient, MinConCurvature, study.curvature,
                                    MinConMaxEvaluations, study.evaluationLimit, MinConTolerance, OPFTolerance,
                                    MinConStartPoint, from, MinConActiveCount, &unread.activeCount,
                                    MinConActiveList, unread.active.data(), MinConMultipliers,
                                    unread.multipliers.data(), MinConObjectiveValue, &optimum, MinConFlatStartMargin,
                                    flatStartMargin, MinConPendantElimination, flatStartMargin > 0.0 ? 1 : 0, 0))
            return false;
        SettleEpigraphs(p, answer);
        study.objective(p.nvar, answer.data(), &optimum);
        return true;
    };
    return MinimiseWithRestarts(p, study.objective, study.curvature, minimise, start, x, value);
}

// The minimiser's start of a study whose demand is free: the origin moved
// into the bounds (nullptr), or where piecewise-linear curves are priced by
// their variables (DCOPFProblem.h) and every curve is convex, the
// least-cost sharing of the balances' total (SharedStart, held in shared).
// From the origin those variables lie far from their segments: on the
// generated grids the sharing saves DCOPFFlexD a quarter of its iterations.
// Curves without such variables keep the origin and their answers as they were.
const double* MinimiserStart(const OPFProblem& p, const StudyNetwork& net, std::vector<double>& shared)
{
    if (!PricesCurvesByVariables(p))
        return nullptr;
    shared.assign(p.nvar, 0.0);
    return SharedStart(p, net, shared) ? shared.data() : nullptr;
}

// Solves p by study from minimiserStart and keeps the best local least cost
// it reaches, its start included (start holds the start's generation and
// demand columns). Where a curve is not convex, or the minimiser fails, the
// local least costs that the minimiser's answer and the start lead to
// (LocalLeastCostFromStart) are weighed too, and one is kept where there is
// no answer or it is cheaper than the answer by more than the minimiser
// resolves; the certified answer of convex curves is their least cost.
// False where none is one, after the minimiser's errors and the reason have
// been written; the minimiser's errors are written with its own answer too,
// never with another. A range that leaves its curve's points is refused
// first, with a line that names it (TermRangeOffCurve). value is the
// study's objective in the unit of the costs.
bool BestLocalLeastCost(OPFProblem& p, const StudyNetwork& net, const OPFStudy& study, const double* minimiserStart,
                        const std::vector<double>& start, std::vector<double>& x, double& value)
{
    const std::string offCurve = TermRangeOffCurve(p, net.buses, net.PBase);
    if (!offCurve.empty()) {
        NetError(__FILE__, __LINE__, offCurve);
        return false;
    }
    HeldNumericErrors minimiserErrors;
    const bool convex = CurveNotConvex(p, net.buses).empty();
    const MinimiserOutcome outcome = Minimise(p, study, minimiserStart, FlatStartMargin(p, convex), x, value);
    bool answered = outcome == MinimiserOutcome::Solved;
    if (answered && convex) {
        minimiserErrors.Print();
        value /= p.objectiveScale;
        return true;
    }
    bool minimisersOwn = answered;
    const auto weigh = [&](std::vector<double> candidate) {
        if (!LocalLeastCostFromStart(p, net, candidate))
            return;
        double candidateValue = 0.0;
        study.objective(p.nvar, candidate.data(), &candidateValue);
        if (answered && !(candidateValue < value - CostResolution(value)))
            return;
        x = std::move(candidate);
        value = candidateValue;
        answered = true;
        minimisersOwn = false;
    };
    if (outcome != MinimiserOutcome::NoSolution)
        weigh(x);
    weigh(start);
    if (minimisersOwn || !answered)
        minimiserErrors.Print();
    if (answered) {
        value /= p.objectiveScale;
        return true;
    }
    NetError(__FILE__, __LINE__, RefusalReason(outcome, p, net.buses, net.PBase));
    return false;
}

// Every unit takes its optimal output, and every bus its sums. With
// soleUnitsReactive0 the only unit of a bus gets a reactive output of 0 as well.
void WriteGeneration(const OPFProblem& p, std::vector<Bus>& buses, const std::vector<double>& x,
                     bool soleUnitsReactive0 = false)
{
    for (size_t k = 0; k < p.units.size(); ++k) {
        p.units[k]->Output.real(x[p.generation + k]);
        const bool sole = (k == 0 || p.unitBus[k - 1] != p.unitBus[k]) &&
                          (k + 1 == p.units.size() || p.unitBus[k + 1] != p.unitBus[k]);
        if (soleUnitsReactive0 && sole)
            p.units[k]->Output.imag(0.0);
    }
    for (Bus& bus : buses)
        bus.SumGens();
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

// The Newton-Raphson power flow on the optimum just written. When it does not
// converge (the iteration limit, or a voltage or bus generation that is not
// finite) a line says so, and the operating point goes back to what it was
// before the flow: the voltages of before and the optimal dispatch, with the
// line flows at them.
void ClosingPowerFlow(Net& net, const std::string& study)
{
    const OperatingPoint optimum(net);
    net.NewtonRaphson();
    if (net.NRConverged() && FiniteOperatingPoint(net))
        return;
    optimum.Restore(net);
    net.LineFlows();
    NetError(__FILE__, __LINE__,
             "The power flow after " + study + " did not converge; the voltages stay as they were before it.");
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

// Least total generation cost for the fixed demand, each in-service unit a
// variable. Starts from the economic dispatch (where it is refused, quietly,
// from the outputs as they were) and keeps that start where it is the better
// local least cost (BestLocalLeastCost); on a solution the units hold
// their optimal outputs and the Newton-Raphson power flow runs on them.
// Returns the optimal cost, or -1.0 ("No DCOPF solution"), the operating
// point then as it was before the call.
double Net::DCOPF()
{
    Solved = false;
    DCOPFNet = this;
    if (RefusedWithoutBuses(*this, "DCOPF") || !Formable(Buses_, Branches_, PBase_)) {
        NetError(__FILE__, __LINE__, "No DCOPF solution");
        return -1.0;
    }
    const OperatingPoint before(*this);
    for (Bus& bus : Buses_)
        bus.SumGens();
    OPFProblem p = BuildProblem(Buses_, Branches_, BranchAngles(), PBase_, FreeSide::Generation);
    Solving = &p;
    DispatchTotalLoad(*this, false);
    std::vector<double> start(p.nvar), x;
    for (size_t k = 0; k < p.units.size(); ++k)
        start[p.generation + k] = p.units[k]->Output.real();
    for (int i = 0; i < p.n; ++i)
        start[p.angle + i] = Buses_[i].V.imag();
    SettleEpigraphs(p, start);
    const OPFStudy study{DCOPFObjective, DCOPFDerivative<DerivativeOrder::First>,
                         DCOPFDerivative<DerivativeOrder::Second>, MinConDefaultMaxEvaluations};
    double value = 0.0;
    const StudyNetwork network{Buses_, Branches_, BranchAngles(), PBase_};
    if (!BestLocalLeastCost(p, network, study, start.data(), start, x, value)) {
        before.Restore(*this);
        NetError(__FILE__, __LINE__, "No DCOPF solution");
        return -1.0;
    }
    WriteGeneration(p, Buses_, x);
    Solved = true;
    ClosingPowerFlow(*this, "DCOPF");
    return value + UnitCostConstant(p);
}

// Greatest total benefit of the first loads for the present generation
// (GenSum), the present demands kept where they are the better local least
// cost (BestLocalLeastCost). On a solution the first loads take their optimal demands and the
// power flow runs. Returns the optimal value (minus the benefit), or -1.0.
double Net::DCOPFFlexD()
{
    Solved = false;
    DCOPFFlexDNet = this;
    if (RefusedWithoutBuses(*this, "DCOPFFlexD") || !Formable(Buses_, Branches_, PBase_)) {
        std::cout << "No DCOPFFlexD() solution" << std::endl;
        return -1.0;
    }
    OPFProblem p = BuildProblem(Buses_, Branches_, BranchAngles(), PBase_, FreeSide::Demand);
    const OPFStudy study{DCOPFFlexDObjective, DCOPFFlexDDerivative<DerivativeOrder::First>,
                         DCOPFFlexDDerivative<DerivativeOrder::Second>, MinConDefaultMaxEvaluations};
    std::vector<double> x, shared;
    double value = 0.0;
    const StudyNetwork network{Buses_, Branches_, BranchAngles(), PBase_};
    if (!BestLocalLeastCost(p, network, study, MinimiserStart(p, network, shared), PresentPoint(p, Buses_), x,
                            value)) {
        std::cout << "No DCOPFFlexD() solution" << std::endl;
        return -1.0;
    }
    WriteDemands(Buses_, x);
    Solved = true;
    ClosingPowerFlow(*this, "DCOPFFlexD()");
    return value - DemandBenefitConstant(Buses_);
}

// Least generation cost minus demand benefit with both free, the present
// outputs and demands kept where they are the better local least cost
// (BestLocalLeastCost); the error options it sets last only while it runs.
// On a solution
// the in-service units take their optimal outputs (reactive outputs stay),
// the first loads their demands, and the power flow runs. Returns the
// optimal value, or -1.0.
double Net::DCOPFFlexGD()
{
    const SavedErrorOptions callersOptions;
    imsl_error_options(ErrorSetPrint, 4, 0, ErrorSetPrint, 7, 0, ErrorSetPrint, 5, 0, ErrorPrintProc,
                       IMSLErrorHandler, 0);
    Solved = false;
    DCOPFFlexGDNet = this;
    if (RefusedWithoutBuses(*this, "DCOPFFlexGD") || !Formable(Buses_, Branches_, PBase_)) {
        std::cout << "No DCOPFFlexGD() solution" << std::endl;
        return -1.0;
    }
    OPFProblem p = BuildProblem(Buses_, Branches_, BranchAngles(), PBase_, FreeSide::Both);
    const OPFStudy study{DCOPFFlexGDObjective, DCOPFFlexGDDerivative<DerivativeOrder::First>,
                         DCOPFFlexGDDerivative<DerivativeOrder::Second>, FlexGDEvaluationLimit};
    std::vector<double> x, shared;
    double value = 0.0;
    const OperatingPoint before(*this);
    const StudyNetwork network{Buses_, Branches_, BranchAngles(), PBase_};
    if (!BestLocalLeastCost(p, network, study, MinimiserStart(p, network, shared), PresentPoint(p, Buses_), x,
                            value)) {
        // A refusal changes nothing: the evaluations wrote the units' outputs.
        before.Restore(*this);
        std::cout << "No DCOPFFlexGD() solution" << std::endl;
        return -1.0;
    }
    WriteGeneration(p, Buses_, x, true);
    WriteDemands(Buses_, x);
    Solved = true;
    ClosingPowerFlow(*this, "DCOPFFlexGD()");
    return value + UnitCostConstant(p) - DemandBenefitConstant(Buses_);
}
