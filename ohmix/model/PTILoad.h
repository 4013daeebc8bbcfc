#ifndef OHMIX_MODEL_PTILOAD_H
#define OHMIX_MODEL_PTILOAD_H

#include <string>

#include <rawcase/PTILoadFields.h>

#include "Load.h"

// A load record as a network load (raw files carry loads in their bus
// records; the network and the editor make these). Copying copies the record
// and the bus index, not the demand curve.
class PTILoad : public Load, public PTILoadFields {
public:
    PTILoad() = default;
    PTILoad(const PTILoad& other) = default;
    PTILoad& operator=(const PTILoad& other) = default;

    int GetBus() const override { return I(); }
    bool SetBus(int bus) override;
    std::string GetID() const override { return ID(); }
    bool SetID(const std::string& id) override;
    std::complex<double> GetConstantPower(double base) const override;
    bool SetConstantPower(std::complex<double> pq, double base) override;
    std::complex<double> GetConstantCurrent(double base) const override;
    bool SetConstantCurrent(std::complex<double> pq, double base) override;
    std::complex<double> GetConstantAdmittance(double base) const override;
    bool SetConstantAdmittance(std::complex<double> pq, double base) override;
    std::complex<double> GetTotal(double base) const override;
    int GetStatus() const override { return STATUS(); }
    bool SetStatus(int status) override;

    // Compares every record field and nothing of the interface part.
    bool operator==(const PTILoad& other) const;
    bool operator!=(const PTILoad& other) const { return !(*this == other); }

private:
    // (p, q) / base in service, (0, 0) out of service.
    std::complex<double> InService(double p, double q, double base) const;
};

#endif
