#include "PowerBase.h"

#include <charconv>
#include <cmath>

#include <flowcore/NetError.h>

bool PositivePowerBase(double base)
{
    if (base > 0.0)
        return true;
    NetError(__FILE__, __LINE__, "Power base cannot be zero or negative.");
    return false;
}

std::string PowerBaseRefusal(double base)
{
    char text[32];
    const std::string written(text, std::to_chars(text, text + sizeof text, base).ptr);
    if (!std::isfinite(base) || base <= 0.0)
        return "System MVA base " + written + " is not a finite number above 0";
    if (!std::isfinite(1.0 / base))
        return "System MVA base " + written + " is too small: its reciprocal is not finite";
    return {};
}
