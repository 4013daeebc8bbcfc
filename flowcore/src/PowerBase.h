#ifndef FLOWCORE_POWERBASE_H
#define FLOWCORE_POWERBASE_H

#include <string>

// The per-unit conversions of every element call it first: false, after
// "Power base cannot be zero or negative." on the standard error stream, when
// base is not a positive number; the element then keeps its values.
bool PositivePowerBase(double base);

// The refusal of a system MVA base that cannot divide a network's powers,
// empty for one that can: "System MVA base <base> is not a finite number
// above 0" or, for one whose reciprocal is not finite, "System MVA base
// <base> is too small: its reciprocal is not finite". The base is written in
// its shortest form ("0", "-5", "nan", "1e-320").
std::string PowerBaseRefusal(double base);

#endif
