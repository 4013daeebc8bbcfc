#ifndef OHMIX_MODEL_PTIBRANCH_H
#define OHMIX_MODEL_PTIBRANCH_H

#include <cstdlib>
#include <iosfwd>
#include <string>

#include <rawcase/PTIBranchFields.h>

#include "Branch.h"

// A PTI23 branch record as a network branch (a plain line: it refuses ratio
// and phase-shift changes and has no adjustment data). Copying copies the
// record and the end-bus indices.
class PTIBranch : public Branch, public PTIBranchFields {
public:
    PTIBranch() = default;
    // Parses one raw branch line (the record parser's errors apply).
    explicit PTIBranch(const std::string& line) : PTIBranchFields(line) {}
    explicit PTIBranch(PTIRecordLine line) : PTIBranchFields(line) {}
    PTIBranch(const PTIBranch& other) = default;
    PTIBranch& operator=(const PTIBranch& other) = default;

    // |I| and |J|: a minus sign marks the metered end and stays in the record.
    int GetFromBus() const override { return std::abs(I()); }
    int GetToBus() const override { return std::abs(J()); }
    std::string GetCircuit() const override { return CKT(); }
    double GetRatio() const override { return RATIO(); }
    bool SetRatio(double) override { return false; }
    double GetPhaseShift() const override;
    bool SetPhaseShift(double) override { return false; }
    int GetStatus() const override { return ST(); }
    bool SetStatus(int status) override;
    std::complex<double> GetSelfAdmittance(int busNumber) const override;
    std::complex<double> GetYij() const override;
    std::complex<double> GetYji() const override;
    BranchTwoPort TwoPort() const override;
    double GetReactance() const override { return X(); }
    double GetRating(double base) const override { return RATEA() / base; }
    double SetRating(double mva) override;
    int GetControlledBus() const override { return 0; }
    double GetRatioMax() const override { return 0.0; }
    double GetRatioMin() const override { return 0.0; }
    double GetVoltageMax() const override { return 0.0; }
    double GetVoltageMin() const override { return 0.0; }
    double GetTapStep() const override { return 0.0; }

    // Compares every record field and nothing of the interface part.
    bool operator==(const PTIBranch& other) const;
    bool operator!=(const PTIBranch& other) const { return !(*this == other); }

private:
    // The pi model's tap ratio: RATIO, with 0 taken (and stored) as 1.
    double EffectiveRatio() const;
};

// Writes the branch record as one raw line without line end.
std::ostream& operator<<(std::ostream& os, const PTIBranch& branch);

#endif
