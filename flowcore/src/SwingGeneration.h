#ifndef FLOWCORE_SWINGGENERATION_H
#define FLOWCORE_SWINGGENERATION_H

class Bus;

// Shares the active generation P (per unit) that the swing bus must produce
// among its generators. With supply costs loaded (costAvailable) this is the
// economic path, Bus::DistributeGens of DistributeGens.cpp; until that file is
// part of the library, both paths share in proportion to the ranges
// (Bus::ShareGensP). The cost-based call plugs in here and nowhere else.
void ShareSwingGeneration(Bus& swing, double P, bool costAvailable);

#endif
