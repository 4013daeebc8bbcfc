#include "PowerBase.h"

#include <flowcore/NetError.h>

bool PositivePowerBase(double base)
{
    // A NaN base fails this test and is refused too.
    if (base > 0.0)
        return true;
    NetError(__FILE__, __LINE__, "Power base cannot be zero or negative.");
    return false;
}
