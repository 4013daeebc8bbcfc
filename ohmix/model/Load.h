#ifndef OHMIX_MODEL_LOAD_H
#define OHMIX_MODEL_LOAD_H

#include <complex>
#include <string>

#include "CostCurve.h"

// A load of the network model; powers per unit on the base given, every part
// (0, 0) out of service. BusIndex is its bus's position in Net::Buses (-1
// until built); Cost is its demand curve.
class Load {
public:
    virtual ~Load() = default;

    virtual int GetBus() const = 0;
    virtual bool SetBus(int bus) = 0;
    // Load identifier as stored, quotes included.
    virtual std::string GetID() const = 0;
    virtual bool SetID(const std::string& id) = 0;
    virtual std::complex<double> GetConstantPower(double base) const = 0;
    virtual bool SetConstantPower(std::complex<double> pq, double base) = 0;
    // At unit voltage.
    virtual std::complex<double> GetConstantCurrent(double base) const = 0;
    virtual bool SetConstantCurrent(std::complex<double> pq, double base) = 0;
    // At unit voltage.
    virtual std::complex<double> GetConstantAdmittance(double base) const = 0;
    virtual bool SetConstantAdmittance(std::complex<double> pq, double base) = 0;
    // Sum of the three parts.
    virtual std::complex<double> GetTotal(double base) const = 0;
    virtual int GetStatus() const = 0;
    virtual bool SetStatus(int status) = 0;

    int BusIndex = -1;
    CostCurve Cost{{0.0, 0.0, 0.0}, 0.0, 0.0};

protected:
    Load() = default;
    // Copies the bus index; the copy starts with the initial curve.
    Load(const Load& other) : BusIndex(other.BusIndex) {}
    // Copies the bus index; the target keeps its curve.
    Load& operator=(const Load& other)
    {
        BusIndex = other.BusIndex;
        return *this;
    }
};

#endif
