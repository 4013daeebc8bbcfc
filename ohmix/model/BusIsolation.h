#ifndef OHMIX_MODEL_BUSISOLATION_H
#define OHMIX_MODEL_BUSISOLATION_H

#include "Bus.h"

#include <vector>

// True for a bus that no in-service branch joins to another bus
// (BusIsolationRule.h). The Newton-Raphson power flow leaves it out of the
// solve: its mismatches count as 0, its Jacobian rows and columns hold 1 on
// the diagonal alone, its working type and voltage stay, and nothing is
// written back to its records. Its true Jacobian rows, without any angle
// dependence, would make J singular.
bool Isolated(const Bus& bus);

// Isolated of each bus but the swing bus (index 0: false), as bytes.
std::vector<char> IsolatedBuses(const std::vector<Bus*>& buses);

#endif
