#ifndef OHMIX_MODEL_COSTLINE_H
#define OHMIX_MODEL_COSTLINE_H

#include <iosfwd>
#include <string>

#include "CostCurve.h"

// Writes the line of one element as the editor exports it, then a line feed,
// and flushes: the bus number in width 6, the identifier as stored in width 4,
// then the lower and upper limit and the coefficients c0, c1 and c2 in width
// 10 with at least four decimals (as many as they need to read back as
// stored), all right-aligned and separated by bare commas
// (a missing coefficient is written as 0). The stream's format is restored.
void WriteCostLine(std::ostream& os, int busNumber, const std::string& id, const CostCurve& curve);

#endif
