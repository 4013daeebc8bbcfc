#include "RunChecks.h"

#include "EditorGlobals.h"
#include "ImpedanceNotEntered.h"
#include "ItemRegistries.h"

#include <algorithm>

#include <BusTypes.h>

namespace {

QString Mismatches(double p, double q)
{
    return QString("Largest mismatches: P %1 pu, Q %2 pu.").arg(p).arg(q);
}

// The status of a converged run (0 iterations: the network was solved
// already), its largest mismatches to two digits: short enough to stand
// beside the zoom label at the window's first width. The console's
// SSNetNRPF gives them in full.
QString ConvergedStatus(int iterations, double p, double q)
{
    return QString("Solved in %1 iteration%2: P %3, Q %4 pu")
        .arg(iterations)
        .arg(iterations == 1 ? "" : "s")
        .arg(QString::number(p, 'g', 2), QString::number(q, 'g', 2));
}

// A note on the status bar names this many of the buses held at a limit.
constexpr int NamedHeldBuses = 3;

bool HasGeneratorInService(const Bus& bus)
{
    return std::any_of(bus.Gens.begin(), bus.Gens.end(),
                       [](const Generator* gen) { return gen->GetStatus() != 0; });
}

// The buses the solution left held at a reactive limit: their records took
// the solved magnitude, which the next run holds as their set point. Empty
// when there is none. A generator bus without a generator in service is held
// at its empty range by the solution, but no generator of it reached a
// limit: it is not named.
QString HeldAtLimitNote(const Net& net)
{
    QStringList held;
    for (const Bus* bus : net.Buses)
        if ((bus->Type == BusType::AtReactiveMax || bus->Type == BusType::AtReactiveMin)
            && HasGeneratorInService(*bus))
            held << QString::number(bus->GetNumber());
    if (held.isEmpty())
        return QString();
    if (held.size() == 1)
        return QString("Bus %1 is held at a reactive limit: its solved magnitude is now its set "
                       "point.")
            .arg(held.first());
    QString named = held.mid(0, NamedHeldBuses).join(", ");
    if (held.size() > NamedHeldBuses)
        named += ", ...";
    return QString("%1 buses are held at a reactive limit (%2): their solved magnitude is now "
                   "their set point.")
        .arg(held.size())
        .arg(named);
}

} // namespace

QStringList BuildRefusals(const QStringList& buildReports)
{
    if (BusItems.isEmpty() || EditorNet.Valid)
        return {};
    QStringList refusals(EditorNet.ErrorMessage.empty()
                             ? QString("The network has not been built")
                             : QString::fromStdString(EditorNet.ErrorMessage));
    for (const QString& report : buildReports)
        if (!refusals.contains(report))
            refusals << report;
    return refusals;
}

QStringList RunProblems(const QStringList& buildReports)
{
    QStringList problems = BusItems.isEmpty() ? QStringList("The drawing holds no bus")
                                              : BuildRefusals(buildReports);
    for (const QString& report : buildReports)
        if (!problems.contains(report))
            problems << report;
    return problems + ImpedancesNotEntered();
}

QString RefusalText(const QStringList& problems, int shown, const QString& heading)
{
    QString text = heading + "\n" + problems.mid(0, shown).join("\n");
    if (problems.size() > shown)
        text += QString("\n... and %1 more").arg(problems.size() - shown);
    return text;
}

bool NewtonRaphsonConverged(const TNT::Matrix<double>& result, const Net& net)
{
    // A mismatch that is not a number meets no tolerance.
    return result[0][0] != 0 && result[0][1] <= net.NRMaxPMis && result[0][2] <= net.NRMaxQMis;
}

namespace {

// The last line of the box of a run that did not converge.
const char* const KeptVoltages = "The drawing keeps the voltages it had before the run.";

// The outcome of the result alone, before any note on the buses.
RunOutcome ResultOutcome(const TNT::Matrix<double>& result, const Net& net)
{
    const double flag = result[0][0];
    const double p = result[0][1];
    const double q = result[0][2];
    const int iterations = int(result[0][3]);
    if (flag == 0)
        return RunOutcome::Failed(
            QString("Newton-Raphson PF stopped after %1 iterations: the Jacobian is singular "
                    "or the mismatches are not numbers.\n%2\n%3")
                .arg(iterations)
                .arg(Mismatches(p, q), KeptVoltages));
    if (NewtonRaphsonConverged(result, net))
        return {ConvergedStatus(iterations, p, q), QString()};
    const QString tolerances =
        QString("Tolerances: P %1 pu, Q %2 pu.").arg(net.NRMaxPMis).arg(net.NRMaxQMis);
    if (iterations >= net.NRMaxIter)
        return RunOutcome::Failed(
            QString("Newton-Raphson PF did not converge: the iteration limit of %1 ended the "
                    "run.\n%2\n%3\n%4")
                .arg(net.NRMaxIter)
                .arg(Mismatches(p, q), tolerances, KeptVoltages));
    return RunOutcome::Failed(
        QString("Newton-Raphson PF did not converge in %1 iterations.\n%2\n%3\n%4")
            .arg(iterations)
            .arg(Mismatches(p, q), tolerances, KeptVoltages));
}

} // namespace

RunOutcome NewtonRaphsonOutcome(const TNT::Matrix<double>& result, const Net& net)
{
    RunOutcome outcome = ResultOutcome(result, net);
    // Only a converged run keeps what it wrote back. The note follows: a
    // narrow status bar cuts the end of a long text, and the convergence
    // text comes first.
    const QString note =
        NewtonRaphsonConverged(result, net) && net.Valid ? HeldAtLimitNote(net) : QString();
    if (!note.isNull())
        outcome.status += ". " + note;
    return outcome;
}
