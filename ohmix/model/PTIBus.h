#ifndef OHMIX_MODEL_PTIBUS_H
#define OHMIX_MODEL_PTIBUS_H

#include <iosfwd>
#include <string>

#include <rawcase/PTIBusFields.h>

#include "Bus.h"

// A PTI23 bus record as a network bus. Copying copies the record and the
// working state named at Bus's copy operations.
class PTIBus : public Bus, public PTIBusFields {
public:
    PTIBus() = default;
    // Parses one raw bus line (the record parser's errors apply); a type
    // outside 1 to 4 is an error of the line too.
    explicit PTIBus(const std::string& line) : PTIBus(PTIRecordLine{line}) {}
    explicit PTIBus(PTIRecordLine line);
    PTIBus(const PTIBus& other) = default;
    PTIBus& operator=(const PTIBus& other) = default;

    int GetType() const override { return IDE(); }
    bool SetType(int type) override;
    int GetNumber() const override { return I(); }
    bool SetNumber(int number) override;
    std::complex<double> GetVoltage() const override;
    bool SetVoltage(std::complex<double> voltage) override;
    std::complex<double> GetShunt() const override;

    // Compares every record field and nothing of the working state.
    bool operator==(const PTIBus& other) const;
    bool operator!=(const PTIBus& other) const { return !(*this == other); }
};

// Writes the bus record as one raw line without line end.
std::ostream& operator<<(std::ostream& os, const PTIBus& bus);

#endif
