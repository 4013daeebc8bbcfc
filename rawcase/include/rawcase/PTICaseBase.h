#ifndef RAWCASE_PTICASEBASE_H
#define RAWCASE_PTICASEBASE_H

#include <string>
#include <string_view>

// The system MVA base of a case identification line (line 1 of a raw case).
struct PTISystemBase {
    double value = 0.0;  // MVA; 0 when the base is refused
    std::string problem; // why it is refused, empty when it is not
};

// Reads the base from line 1. The fields are those of PTISplit (blanks,
// tabs and commas separate, two commas mark an empty field), slashes
// separating as blanks do; the second field is the base. It must be a real
// number as a whole (one leading '+' allowed), read alike in every locale,
// and pass PTIBaseProblem. Refusals, the field quoted as written:
//   "System MVA base is missing"                      no second field, or an empty one
//   "System MVA base '16.67abc' is not a number"      text that is not a real as a whole, NaN
//   "System MVA base '1e400' is out of range"         beyond the range of a double
// and those of PTIBaseProblem.
PTISystemBase PTICaseBase(std::string_view line);

// Why base cannot serve as a system MVA base, empty when it can: the
// per-unit conversions divide by it, so it must be finite, above 0 and have
// a finite reciprocal.
//   "System MVA base 'inf' is not a finite number"
//   "System MVA base '-100' must be greater than 0"
//   "System MVA base '1e-320' is too small: its reciprocal is not finite"
// (NaN: "System MVA base 'nan' is not a number"). written is the base as its
// source gives it; an empty one leaves the quoted part out
// ("System MVA base must be greater than 0").
std::string PTIBaseProblem(double base, std::string_view written = {});

#endif
