#ifndef OHMIX_EDITOR_RUNCHECKS_H
#define OHMIX_EDITOR_RUNCHECKS_H

#include <QString>
#include <QStringList>

#include <tnt_cmat.h>

class Net;

// Why EditorNet must not be solved as the drawing stands, one text per
// problem; empty when it may. buildReports are the lines the network wrote
// while it was last built (no swing bus, an element it left out, a branch it
// cannot model, a record the readers refuse): a drawing it reported on is not
// solved. Its refusals come first (BuildRefusals), then the rest of its
// reports, then the branches and transformers whose impedance nobody entered
// (ImpedanceNotEntered.h).
QStringList RunProblems(const QStringList& buildReports);

// Why the last build of EditorNet refused the drawing: the reason it is not
// valid (ErrorMessage), then the rest of what it reported; empty while it is
// valid and for a drawing without buses. The readers would refuse the
// drawing written as a case, so neither export writes it.
QStringList BuildRefusals(const QStringList& buildReports);

// A box lists this many problems; the console gets all of them.
constexpr int ShownProblems = 10;

// The box text for a refused run, "The network has not been solved:" or
// the given heading, then the first `shown` problems, then "... and N more"
// for the rest.
QString RefusalText(const QStringList& problems, int shown,
                    const QString& heading = "The network has not been solved:");

// What a solver's result says beyond the labels: `status` for the status bar
// (null: the window's name), `problem` for a warning box (null: none).
struct RunOutcome {
    QString status;
    QString problem;
    // A result the user must be told about: its first line is the status.
    static RunOutcome Failed(const QString& problem) { return {problem.section('\n', 0, 0), problem}; }
};

// Whether a Newton-Raphson result (flag, largest P and Q mismatches in per
// unit, iterations) of net met its tolerances.
bool NewtonRaphsonConverged(const TNT::Matrix<double>& result, const Net& net);

// The outcome of a Newton-Raphson result of net. Converged: the status says
// in how many iterations (none on a network already solved) with the
// mismatches. A problem: a singular Jacobian, the iteration limit or another
// end before the tolerances were met; the box says that the drawing keeps
// the voltages it had (the run puts them back). After a converged run, the
// buses held at a reactive limit by a generator in service, whose records
// took the solved magnitude that later runs hold as their set point, are
// named after the mismatches: the first few and the count.
RunOutcome NewtonRaphsonOutcome(const TNT::Matrix<double>& result, const Net& net);

#endif
