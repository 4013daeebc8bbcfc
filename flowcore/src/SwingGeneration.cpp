#include "SwingGeneration.h"

#include <flowcore/Bus.h>

void ShareSwingGeneration(Bus& swing, double P, bool /*costAvailable*/)
{
    swing.ShareGensP(P);
}
