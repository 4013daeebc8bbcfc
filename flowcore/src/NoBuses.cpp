/*
 * Reports through NetError, and returns true, when a study's network has no buses.
 */
#include "NoBuses.h"

#include <flowcore/Net.h>
#include <flowcore/NetError.h>

bool RefusedWithoutBuses(const Net& net, const std::string& study)
{
    if (!net.Buses().empty())
        return false;
    NetError(__FILE__, __LINE__, study + " not run: the network has no buses.");
    return true;
}
