#ifndef FLOWCORE_GENERATOR_H
#define FLOWCORE_GENERATOR_H

#include <complex>

#include <rawcase/PTIGenerator.h>

#include <flowcore/CostCurve.h>

// A generator of a Net: its raw record plus the per-unit working values.
class Generator : public PTIGenerator {
public:
    // From the default record.
    Generator();
    // Output = (PG, QG), PMin/PMax = PB/PT, QMin/QMax = QB/QT (still in MW
    // and Mvar), BusIndex -1, dispatchable, default cost curve.
    explicit Generator(const PTIGenerator& record);
    Generator(const Generator& other);
    Generator& operator=(const Generator& other);
    virtual ~Generator();

    // Divides Output, PMin, PMax, QMin and QMax by MVABase; a base that is
    // not positive is reported and changes nothing: false.
    bool PerUnit();
    // STAT 0 takes the generator out of service: it counts in no bus sum and
    // no share of the bus's generation.
    bool InService() const { return STAT() != 0; }

    int BusIndex;                  // internal index of the generator's bus
    double MVABase;                // base of the per-unit values (MVA)
    std::complex<double> Output;   // P + jQ
    double PMin, PMax;             // active limits
    double QMin, QMax;             // reactive limits
    bool Dispatchable;             // false when PB equals PT
    CostCurve Cost;                // supply curve over the output in MW
};

#endif
