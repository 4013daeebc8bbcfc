#ifndef FLOWCORE_POWERBASE_H
#define FLOWCORE_POWERBASE_H

// The per-unit conversions of every element call it first: false, after
// "Power base cannot be zero or negative." on the standard error stream, when
// base is not a positive number; the element then keeps its values.
bool PositivePowerBase(double base);

#endif
