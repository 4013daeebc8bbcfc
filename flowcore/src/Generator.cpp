/*
 * Builds a generator from its raw record, with output from PG/QG, P limits from PB/PT and Q limits
 * from QB/QT, no bus index (-1), a 100 MVA base and dispatchable set. PerUnit divides these values
 * by the base.
 */
#include <flowcore/Generator.h>

#include "PowerBase.h"

Generator::Generator() : Generator(PTIGenerator()) {}

Generator::Generator(const PTIGenerator& record)
    : PTIGenerator(record),
      BusIndex(-1),
      MVABase(100.0),
      Output(record.PG(), record.QG()),
      PMin(record.PB()),
      PMax(record.PT()),
      QMin(record.QB()),
      QMax(record.QT()),
      Dispatchable(true)
{
}

Generator::Generator(const Generator& other) = default;
Generator& Generator::operator=(const Generator& other) = default;
Generator::~Generator() = default;

bool Generator::PerUnit()
{
    // A base that PositivePowerBase refuses leaves every value in MVA and returns false. Each
    // accepted call divides again, so two calls scale by the base squared.
    if (!PositivePowerBase(MVABase))
        return false;
    Output /= MVABase;
    PMin /= MVABase;
    PMax /= MVABase;
    QMin /= MVABase;
    QMax /= MVABase;
    return true;
}
