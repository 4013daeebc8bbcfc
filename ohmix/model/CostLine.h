#ifndef OHMIX_MODEL_COSTLINE_H
#define OHMIX_MODEL_COSTLINE_H

#include <iosfwd>
#include <string>

#include "CostCurve.h"

// One line of a supply (.sup) or demand (.dmd) file:
//   bus number, identifier, lower MW, upper MW, c0 c1 c2 ...
// The first four fields end at commas (the fourth also at the line end);
// blanks and tabs before fields 2 to 4 are skipped and the identifier is kept
// as it stands up to its comma. The coefficients after the fourth field are
// separated by any mix of blanks, tabs and commas.
struct CostLine {
    int BusNumber = 0;
    std::string ID;
    CostCurve Curve;
};

// Parses one line (without its line end; a trailing carriage return is
// ignored). False for a line with fewer than the four leading fields.
bool ParseCostLine(const std::string& line, CostLine& out);

// Writes the line of one element as the editor exports it, then a line feed,
// and flushes: the bus number in width 6, the identifier as stored in width 4,
// then the lower and upper limit and the coefficients c0, c1 and c2 in width
// 10 with at least four decimals (as many as they need to read back as
// stored), all right-aligned and separated by bare commas
// (a missing coefficient is written as 0). The stream's format is restored.
void WriteCostLine(std::ostream& os, int busNumber, const std::string& id, const CostCurve& curve);

#endif
