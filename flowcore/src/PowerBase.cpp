#include "PowerBase.h"

#include <cstdlib>

#include <flowcore/NetError.h>

void RequirePositivePowerBase(double base)
{
    if (base > 0.0)
        return;
    NetError(__FILE__, __LINE__, "Power base cannot be zero or negative.");
    std::exit(-1);
}
