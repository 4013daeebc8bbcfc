#ifndef OHMIX_MODEL_SWITCHEDSHUNT_H
#define OHMIX_MODEL_SWITCHEDSHUNT_H

#include <complex>

// A switched shunt of the network model. BusIndex is its bus's position in
// Net::Buses (-1 until built); Susceptance its initial susceptance in per
// unit, set by the builders.
class SwitchedShunt {
public:
    virtual ~SwitchedShunt() = default;

    virtual int GetBus() const = 0;
    virtual double GetVoltageSetpoint() const = 0;
    virtual bool SetVoltageSetpoint(double voltage) = 0;
    virtual double GetVoltageHigh() const = 0;
    virtual double GetVoltageLow() const = 0;
    // Initial susceptance, per unit on base.
    virtual double GetSusceptance(double base) const = 0;
    // Initial susceptance in Mvar; the argument is not used.
    virtual double GetBInit(std::complex<double> unused) const = 0;
    virtual double GetBInitAlt(std::complex<double> unused) const = 0;

    int BusIndex = -1;
    double Susceptance = 0.0;

protected:
    SwitchedShunt() = default;
    SwitchedShunt(const SwitchedShunt&) = default;
    SwitchedShunt& operator=(const SwitchedShunt&) = default;
};

#endif
