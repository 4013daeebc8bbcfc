/*
 * Formats P and Q with one decimal each; the sign of Q chooses +j or -j.
 */
#include "PowerLabel.h"

#include <cmath>

QString PowerLabel(double p, double q)
{
    return QString::number(p, 'f', 1) + (q >= 0 ? "+j" : "-j") + QString::number(std::fabs(q), 'f', 1);
}
