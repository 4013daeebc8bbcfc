#ifndef FLOWCORE_COSTLINE_H
#define FLOWCORE_COSTLINE_H

#include <string>
#include <vector>

// One line of a supply (.sup) or demand (.dmd) file:
//   bus, 'id', min, max, c0, c1, c2, ...
// The curve is c0 + c1 P + c2 P^2 + ... of the element's power P in MW.
struct CostLine {
    int Bus = 0;
    std::string Id;
    double Min = 0.0;
    double Max = 0.0;
    std::vector<double> Coefficients;
};

// Longest line a cost file may hold; a longer line ends the reading.
constexpr std::size_t MaxCostLineLength = 254;

// Takes line apart: the bus as a decimal integer (0 when none), the identifier
// from its first character that is not blank or tab up to the next comma, the
// two limits (0 when not numbers, repeated commas before each skipped), and
// every blank-, tab- or comma-separated number after the fourth field.
// Returns false for a line with fewer than four comma-separated fields.
bool ParseCostLine(const std::string& line, CostLine& parsed);

#endif
