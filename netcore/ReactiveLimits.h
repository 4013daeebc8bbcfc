// The reactive-limit rule of both network models' Newton-Raphson power
// flows, applied to a generator bus between rounds.
#ifndef OHMIX_NETCORE_REACTIVELIMITS_H
#define OHMIX_NETCORE_REACTIVELIMITS_H

#include "BusTypes.h"

// The working type a bus takes after a solved round. need: the reactive
// generation it needs there (its load's plus its injection's); qMin, qMax:
// the summed limits of its generators; v: its magnitude; setPoint: its
// scheduled one. A voltage-controlled bus (type 2; a type 4 bus is checked
// like one) that needs its upper limit or more is held there (5), one that
// needs its lower limit or less is held there (6), any other is voltage
// controlled (2). A held bus returns to voltage control only when its
// voltage has passed the set point: above it at the upper limit (it has
// reactive power to spare), below it at the lower; a bus whose limits are
// equal stays at them. Other types stay.
inline int TypeAfterRound(int type, double need, double qMin, double qMax, double v, double setPoint)
{
    const bool range = qMin < qMax;
    switch (type) {
    case BusType::Generator:
    case BusType::Isolated:
        if (need >= qMax)
            return BusType::AtReactiveMax;
        if (need <= qMin)
            return BusType::AtReactiveMin;
        return BusType::Generator;
    case BusType::AtReactiveMax:
        return range && v > setPoint ? BusType::Generator : BusType::AtReactiveMax;
    case BusType::AtReactiveMin:
        return range && v < setPoint ? BusType::Generator : BusType::AtReactiveMin;
    default:
        return type;
    }
}

#endif
