// The reactive-limit rule of both network models' Newton-Raphson power
// flows, applied to a generator bus between rounds.
#ifndef OHMIX_NETCORE_REACTIVELIMITS_H
#define OHMIX_NETCORE_REACTIVELIMITS_H

#include "BusTypes.h"

#include <cassert>

// The working type of a voltage-controlled bus that needs the reactive
// generation need, its generators' summed limits qMin and qMax: held at the
// upper limit (5) when it needs qMax or more, at the lower (6) when it needs
// qMin or less (the upper tested first), voltage controlled (2) otherwise,
// also when need is NaN.
inline int TypeAtNeed(double need, double qMin, double qMax)
{
    if (need >= qMax)
        return BusType::AtReactiveMax;
    if (need <= qMin)
        return BusType::AtReactiveMin;
    return BusType::Generator;
}

// The working type a voltage-controlled bus with a reactive range starts a
// solution with. left: the type the last solution left it; isolated: no
// branch in service joins it to another bus now (BusIsolationRule.h); need:
// the reactive generation it needs at the voltages left; qMin, qMax: its
// summed limits; tolerance: the solution's reactive mismatch tolerance. A
// bus left held at a limit starts held there while its need reaches that
// limit within the tolerance, as after a solution that met it: a solution of
// a solved, unchanged network so finds every bus as the last one left it,
// with nothing to iterate or switch, and leaves the same results. Any other
// bus, also one whose need is NaN, starts under voltage control (2), and so
// does an isolated bus, held or not: out of the solve, it has no need that
// a limit could hold.
inline int TypeAtStart(int left, bool isolated, double need, double qMin, double qMax, double tolerance)
{
    if (isolated)
        return BusType::Generator;
    if (left == BusType::AtReactiveMax && need >= qMax - tolerance)
        return BusType::AtReactiveMax;
    if (left == BusType::AtReactiveMin && need <= qMin + tolerance)
        return BusType::AtReactiveMin;
    return BusType::Generator;
}

// What a bus takes on with its working type type (2, 5 or 6): held at a
// limit, setReactive(that limit) as its reactive generation; voltage
// controlled, setMagnitude(setPoint).
template <class SetReactive, class SetMagnitude>
void EnterType(int type, double qMin, double qMax, double setPoint, SetReactive setReactive,
               SetMagnitude setMagnitude)
{
    assert(type == BusType::Generator || type == BusType::AtReactiveMax || type == BusType::AtReactiveMin);
    if (type == BusType::AtReactiveMax)
        setReactive(qMax);
    else if (type == BusType::AtReactiveMin)
        setReactive(qMin);
    else
        setMagnitude(setPoint);
}

// The working type a bus takes after a solved round. need: the reactive
// generation it needs there (its load's plus its injection's); qMin, qMax:
// the summed limits of its generators; v: its magnitude; setPoint: its
// scheduled one. A voltage-controlled bus (type 2; a type 4 bus is checked
// like one) takes its type at that need (TypeAtNeed). A held bus returns
// to voltage control only when its voltage has passed the set point: above
// it at the upper limit (it has reactive power to spare), below it at the
// lower; a bus whose limits are equal stays at them. Other types stay.
inline int TypeAfterRound(int type, double need, double qMin, double qMax, double v, double setPoint)
{
    const bool range = qMin < qMax;
    switch (type) {
    case BusType::Generator:
    case BusType::Isolated:
        return TypeAtNeed(need, qMin, qMax);
    case BusType::AtReactiveMax:
        return range && v > setPoint ? BusType::Generator : BusType::AtReactiveMax;
    case BusType::AtReactiveMin:
        return range && v < setPoint ? BusType::Generator : BusType::AtReactiveMin;
    default:
        return type;
    }
}

#endif
