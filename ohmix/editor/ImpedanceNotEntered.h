#ifndef OHMIX_EDITOR_IMPEDANCENOTENTERED_H
#define OHMIX_EDITOR_IMPEDANCENOTENTERED_H

#include <QStringList>

class PTIBranch;

// A new branch or transformer holds R = X = -1 until its impedance is
// entered in its properties. Only that pair counts: a negative R or X read
// from a document or set from the console (series capacitors, network
// equivalents) is solved as it stands.
bool ImpedanceNotEntered(const PTIBranch& branch);

// One text per branch, then per transformer, of the drawing in key order
// whose impedance nobody entered: "Branch 1-2 circuit 1 has no impedance yet
// (R = -1, X = -1): enter it in its properties".
QStringList ImpedancesNotEntered();

#endif
