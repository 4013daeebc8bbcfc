#ifndef FLOWCORE_BUSISOLATION_H
#define FLOWCORE_BUSISOLATION_H

#include <flowcore/Bus.h>

// True for a bus that no in-service branch joins to another bus
// (BusIsolationRule.h). The AC power flows leave it out of the solve: its
// voltage stays as held and its mismatches count as 0, which keeps the
// Jacobian of the other buses regular.
bool Isolated(const Bus& bus);

#endif
