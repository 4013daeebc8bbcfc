#ifndef OHMIX_MODEL_PTIGENERATOR_H
#define OHMIX_MODEL_PTIGENERATOR_H

#include <iosfwd>
#include <string>

#include <rawcase/PTIGeneratorFields.h>

#include "Generator.h"

// A PTI23 generator record as a network generator. Its default machine
// identifier is '1 '. Copying copies the record and the bus index, not the
// cost curve.
class PTIGenerator : public Generator, public PTIGeneratorFields {
public:
    PTIGenerator();
    // Parses one raw generator line (the record parser's errors apply).
    explicit PTIGenerator(const std::string& line) : PTIGeneratorFields(line) {}
    explicit PTIGenerator(PTIRecordLine line) : PTIGeneratorFields(line) {}
    PTIGenerator(const PTIGenerator& other) = default;
    PTIGenerator& operator=(const PTIGenerator& other) = default;

    int GetBus() const override { return I(); }
    bool SetBus(int bus) override;
    std::string GetID() const override { return ID(); }
    bool SetID(const std::string& id) override;
    double GetVoltageSetpoint() const override { return VS(); }
    bool SetVoltageSetpoint(double voltage) override;
    std::complex<double> GetOutput(double base) const override;
    bool SetOutput(std::complex<double> pq, double base) override;
    std::complex<double> GetMinOutput(double base) const override;
    bool SetMinOutput(std::complex<double> pq, double base) override;
    std::complex<double> GetMaxOutput(double base) const override;
    bool SetMaxOutput(std::complex<double> pq, double base) override;
    int GetStatus() const override { return STAT(); }
    bool SetStatus(int status) override;

    // Compares every record field and nothing of the interface part.
    bool operator==(const PTIGenerator& other) const;
    bool operator!=(const PTIGenerator& other) const { return !(*this == other); }
};

// Writes the generator record as one raw line without line end.
std::ostream& operator<<(std::ostream& os, const PTIGenerator& gen);

#endif
