#ifndef FLOWCORE_POWERBASE_H
#define FLOWCORE_POWERBASE_H

// Ends the process (exit code -1) with "Power base cannot be zero or
// negative." when base is not a positive number; the per-unit conversions of
// every element call it first.
void RequirePositivePowerBase(double base);

#endif
