#ifndef FLOWCORE_LOAD_H
#define FLOWCORE_LOAD_H

#include <complex>

#include <rawcase/PTILoad.h>

#include <flowcore/CostCurve.h>

// A load of a Net: its raw record plus the per-unit parts.
class Load : public PTILoad {
public:
    // From the default record.
    Load();
    // SP = (PL, QL), SI = (IP, IQ), SY = (YP, YQ), BusIndex -1, default curve.
    explicit Load(const PTILoad& record);
    Load(const Load& other);
    Load& operator=(const Load& other);
    virtual ~Load();

    // Divides SP, SI and SY by MVABase; a base that is not positive is
    // reported and changes nothing: false.
    bool PerUnit();

    int BusIndex;              // internal index of the load's bus
    double MVABase;            // base of the per-unit values (MVA)
    std::complex<double> SP;   // constant-power part
    std::complex<double> SI;   // constant-current part
    std::complex<double> SY;   // constant-admittance part
    CostCurve Cost;            // demand (benefit) curve over the demand in MW
};

#endif
