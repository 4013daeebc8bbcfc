/*
 * Takes a snapshot, when constructed, of each registered bus record's VM, VA, working voltage,
 * type and generation sum, and of each generator record's PG and QG. It keeps a pointer to every
 * record it reads. restore writes the saved values back through those pointers, so the records
 * must still exist when it is called.
 */
#include "SolvedRecordFields.h"

#include "BusItem.h"
#include "GeneratorItem.h"
#include "ItemRegistries.h"

SolvedRecordFields::SolvedRecordFields()
{
    buses.reserve(BusItems.size());
    for (BusItem* item : BusItems) {
        PTIBus& bus = item->bus;
        buses.push_back({&bus, bus.VM(), bus.VA(), bus.VoltMag, bus.VoltAngle, bus.Type, bus.GenSum});
    }
    generators.reserve(GeneratorItems.size());
    for (GeneratorItem* item : GeneratorItems) {
        PTIGenerator& generator = item->generator;
        generators.push_back({&generator, generator.PG(), generator.QG()});
    }
}

void SolvedRecordFields::restore() const
{
    for (const BusFields& saved : buses) {
        PTIBus& bus = *saved.record;
        bus.VM() = saved.magnitude;
        bus.VA() = saved.angle;
        bus.VoltMag = saved.workingMagnitude;
        bus.VoltAngle = saved.workingAngle;
        bus.Type = saved.workingType;
        bus.GenSum = saved.generation;
    }
    for (const GeneratorFields& saved : generators) {
        saved.record->PG() = saved.active;
        saved.record->QG() = saved.reactive;
    }
}
