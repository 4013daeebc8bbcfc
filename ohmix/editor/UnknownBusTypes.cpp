/*
 * Collects, in BusItems order, one reader-style message for each bus whose IDE KnownBusType
 * rejects.
 */
#include "UnknownBusTypes.h"

#include <BusTypeCheck.h>

#include "BusItem.h"
#include "ItemRegistries.h"

QStringList UnknownBusTypes()
{
    QStringList texts;
    for (const BusItem* item : BusItems)
        if (!KnownBusType(item->bus.IDE()))
            texts << QString::fromStdString(UnknownBusType(item->bus.IDE(), item->bus.I()));
    return texts;
}
