#ifndef OHMIX_MODEL_PTISWITCHEDSHUNT_H
#define OHMIX_MODEL_PTISWITCHEDSHUNT_H

#include <iosfwd>
#include <string>

#include <rawcase/PTISwitchedShuntFields.h>

#include "SwitchedShunt.h"

// A PTI23 switched shunt record as a network shunt. Copying copies the record,
// the bus index and the per-unit susceptance.
class PTISwitchedShunt : public SwitchedShunt, public PTISwitchedShuntFields {
public:
    PTISwitchedShunt() = default;
    // Parses one raw switched shunt line (the record parser's errors apply).
    explicit PTISwitchedShunt(const std::string& line) : PTISwitchedShuntFields(line) {}
    explicit PTISwitchedShunt(PTIRecordLine line) : PTISwitchedShuntFields(line) {}
    PTISwitchedShunt(const PTISwitchedShunt& other) = default;
    PTISwitchedShunt& operator=(const PTISwitchedShunt& other) = default;

    int GetBus() const override { return I(); }
    double GetVoltageSetpoint() const override { return VDES(); }
    bool SetVoltageSetpoint(double voltage) override;
    double GetVoltageHigh() const override { return VSWHI(); }
    double GetVoltageLow() const override { return VSWLO(); }
    double GetSusceptance(double base) const override { return BINIT() / base; }
    double GetBInit(std::complex<double>) const override { return BINIT(); }
    double GetBInitAlt(std::complex<double>) const override { return BINIT(); }

    // Compares every record field (all eight blocks and noBlocks).
    bool operator==(const PTISwitchedShunt& other) const;
    bool operator!=(const PTISwitchedShunt& other) const { return !(*this == other); }
};

// Writes the switched shunt record as one raw line without line end.
std::ostream& operator<<(std::ostream& os, const PTISwitchedShunt& shunt);

#endif
