#ifndef OHMIX_MODEL_GENERATOR_H
#define OHMIX_MODEL_GENERATOR_H

#include <complex>
#include <string>

#include "CostCurve.h"

// A generator of the network model; powers per unit on the base given
// (active real part, reactive imaginary part). BusIndex is its bus's position
// in Net::Buses (-1 until built); Cost is its production cost curve.
class Generator {
public:
    virtual ~Generator() = default;

    virtual int GetBus() const = 0;
    virtual bool SetBus(int bus) = 0;
    // Machine identifier as stored, quotes included.
    virtual std::string GetID() const = 0;
    virtual bool SetID(const std::string& id) = 0;
    virtual double GetVoltageSetpoint() const = 0;
    virtual bool SetVoltageSetpoint(double voltage) = 0;
    // Output; (0, 0) out of service.
    virtual std::complex<double> GetOutput(double base) const = 0;
    virtual bool SetOutput(std::complex<double> pq, double base) = 0;
    // Lower and upper limits, whatever the status.
    virtual std::complex<double> GetMinOutput(double base) const = 0;
    virtual bool SetMinOutput(std::complex<double> pq, double base) = 0;
    virtual std::complex<double> GetMaxOutput(double base) const = 0;
    virtual bool SetMaxOutput(std::complex<double> pq, double base) = 0;
    virtual int GetStatus() const = 0;
    virtual bool SetStatus(int status) = 0;

    int BusIndex = -1;
    CostCurve Cost{{0.0, 0.0, 0.0}, 0.0, 0.0};

protected:
    Generator() = default;
    // Copies the bus index; the copy starts with the initial curve.
    Generator(const Generator& other) : BusIndex(other.BusIndex) {}
    // Copies the bus index; the target keeps its curve.
    Generator& operator=(const Generator& other)
    {
        BusIndex = other.BusIndex;
        return *this;
    }
};

#endif
