/*
 * Passes the swing bus's generation P to one of two Bus sharing routines.
 */
#include "SwingGeneration.h"

#include <flowcore/Bus.h>

void ShareSwingGeneration(Bus& swing, double P, bool costAvailable)
{
    // Only the cost flag chooses the routine.
    if (costAvailable)
        swing.DistributeGens(P);
    else
        swing.ShareGensP(P);
}
