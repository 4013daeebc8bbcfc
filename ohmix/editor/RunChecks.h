#ifndef OHMIX_EDITOR_RUNCHECKS_H
#define OHMIX_EDITOR_RUNCHECKS_H

#include <QString>
#include <QStringList>

#include <tnt_cmat.h>

class Net;

// Why EditorNet must not be solved as the drawing stands, one text per
// problem; empty when it may. buildReports are the lines the network wrote
// while it was last built (no swing bus, an element it left out, a branch it
// cannot model): a drawing it reported on is not solved. Beside them the
// drawing's own placeholders: a new branch or transformer holds R = X = -1
// until its properties are accepted, and no dialog accepts a negative R or X.
QStringList RunProblems(const QStringList& buildReports);

// What a Newton-Raphson result (flag, largest P and Q mismatches in per unit,
// iterations) of net says beyond the labels: a singular Jacobian (the records
// keep their values), the iteration limit or another end before the
// tolerances were met (the labels show the last iterate). Null when the
// mismatches met net's tolerances.
QString NewtonRaphsonOutcome(const TNT::Matrix<double>& result, const Net& net);

#endif
