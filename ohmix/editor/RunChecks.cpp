#include "RunChecks.h"

#include "BranchItem.h"
#include "DialogFields.h"
#include "EditorGlobals.h"
#include "ItemRegistries.h"
#include "TransformerItem.h"

namespace {

// "Branch 1-2 circuit 1 has no impedance yet (R = -1, X = -1): ..."
template <typename Registry>
void AddPlaceholderImpedances(const Registry& registry, const char* kind, QStringList& problems)
{
    for (PolylineItem* item : registry) {
        const PTIBranch& branch = item->branchRecord();
        if (branch.R() >= 0.0 && branch.X() >= 0.0)
            continue;
        problems << QString("%1 %2-%3 circuit %4 has no impedance yet (R = %5, X = %6): "
                            "enter it in its properties")
                        .arg(kind)
                        .arg(branch.I())
                        .arg(branch.J())
                        .arg(ShowIdentifier(branch.CKT()))
                        .arg(branch.R())
                        .arg(branch.X());
    }
}

QString Mismatches(double p, double q)
{
    return QString("Largest mismatches: P %1 pu, Q %2 pu.").arg(p).arg(q);
}

} // namespace

QStringList RunProblems(const QStringList& buildReports)
{
    QStringList problems = buildReports;
    // The network reports why it is not valid while it is built.
    const QString notValid = EditorNet.ErrorMessage.empty()
                                 ? QString("The network has not been built")
                                 : QString::fromStdString(EditorNet.ErrorMessage);
    if (BusItems.isEmpty())
        problems << "The drawing holds no bus";
    else if (!EditorNet.Valid && !problems.contains(notValid))
        problems << notValid;
    AddPlaceholderImpedances(BranchItems, "Branch", problems);
    AddPlaceholderImpedances(TransformerItems, "Transformer", problems);
    return problems;
}

QString NewtonRaphsonOutcome(const TNT::Matrix<double>& result, const Net& net)
{
    const double flag = result[0][0];
    const double p = result[0][1];
    const double q = result[0][2];
    const int iterations = int(result[0][3]);
    if (flag == 0)
        return QString("Newton-Raphson PF stopped after %1 iterations: the Jacobian is singular "
                       "or the mismatches are not numbers.\n%2\nNothing has been written back.")
            .arg(iterations)
            .arg(Mismatches(p, q));
    // A mismatch that is not a number meets no tolerance.
    if (p <= net.NRMaxPMis && q <= net.NRMaxQMis)
        return QString();
    const QString tolerances =
        QString("Tolerances: P %1 pu, Q %2 pu.").arg(net.NRMaxPMis).arg(net.NRMaxQMis);
    if (iterations >= net.NRMaxIter)
        return QString("Newton-Raphson PF did not converge: the iteration limit of %1 ended the "
                       "run.\n%2\n%3\nThe labels show the last iterate.")
            .arg(net.NRMaxIter)
            .arg(Mismatches(p, q), tolerances);
    return QString("Newton-Raphson PF did not converge in %1 iterations.\n%2\n%3\n"
                   "The labels show the last iterate.")
        .arg(iterations)
        .arg(Mismatches(p, q), tolerances);
}
