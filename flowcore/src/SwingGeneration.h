#ifndef FLOWCORE_SWINGGENERATION_H
#define FLOWCORE_SWINGGENERATION_H

class Bus;

// Shares the active generation P (per unit) that the swing bus must produce
// among its generators. With supply costs loaded (costAvailable) this is the
// economic path, Bus::DistributeGens of DistributeGens.cpp; otherwise the
// generators share in proportion to their ranges (Bus::ShareGensP).
void ShareSwingGeneration(Bus& swing, double P, bool costAvailable);

#endif
