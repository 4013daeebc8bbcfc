#ifndef OHMIX_MODEL_PTITRANSFORMER_H
#define OHMIX_MODEL_PTITRANSFORMER_H

#include <iosfwd>
#include <memory>
#include <string>

#include <rawcase/PTITransformerAdjustment.h>

#include "Branch.h"
#include "PTIBranch.h"

// Every field of the two adjustment records is equal.
bool operator==(const PTITransformerAdjustment& a, const PTITransformerAdjustment& b);
bool operator!=(const PTITransformerAdjustment& a, const PTITransformerAdjustment& b);

// A transformer: a branch record (its ratio and phase shift) paired with an
// adjustment record. A default transformer owns both records; one made over
// existing records (the raw-file network's lists) only refers to them, and
// the owner of those records must outlive it. Not copyable: assignment
// copies the records through the pointers, which stay.
class PTITransformer : public Branch {
public:
    // Owns a default branch record and a default adjustment record.
    PTITransformer();
    // Refers to records owned elsewhere.
    PTITransformer(PTIBranch& branch, PTITransformerAdjustment& adjustment);
    PTITransformer(const PTITransformer&) = delete;
    // Assigns the other's branch record and adjustment record to this one's.
    PTITransformer& operator=(const PTITransformer& other);
    ~PTITransformer() override;

    PTIBranch& BranchPart() { return *Record; }
    const PTIBranch& BranchPart() const { return *Record; }
    PTITransformerAdjustment& AdjustmentPart() { return *Adjustment; }
    const PTITransformerAdjustment& AdjustmentPart() const { return *Adjustment; }
    // True when this transformer owns its two records.
    bool OwnsRecords() const { return OwnedRecord != nullptr; }

    int GetFromBus() const override { return Record->GetFromBus(); }
    int GetToBus() const override { return Record->GetToBus(); }
    std::string GetCircuit() const override { return Record->CKT(); }
    double GetRatio() const override { return Record->RATIO(); }
    bool SetRatio(double ratio) override;
    double GetPhaseShift() const override { return Record->GetPhaseShift(); }
    bool SetPhaseShift(double radians) override;
    int GetStatus() const override { return Record->ST(); }
    bool SetStatus(int status) override { return Record->SetStatus(status); }
    std::complex<double> GetSelfAdmittance(int busNumber) const override;
    std::complex<double> GetYij() const override { return Record->GetYij(); }
    std::complex<double> GetYji() const override { return Record->GetYji(); }
    BranchTwoPort TwoPort() const override;
    double GetReactance() const override { return Record->X(); }
    double GetRating(double base) const override { return Record->GetRating(base); }
    double SetRating(double mva) override { return Record->SetRating(mva); }
    int GetControlledBus() const override { return Adjustment->ICONT(); }
    double GetRatioMax() const override { return Adjustment->RMA(); }
    double GetRatioMin() const override { return Adjustment->RMI(); }
    double GetVoltageMax() const override { return Adjustment->VMA(); }
    double GetVoltageMin() const override { return Adjustment->VMI(); }
    double GetTapStep() const override { return Adjustment->STEP(); }

    // False exactly when both branch records and both adjustment records are
    // equal.
    bool operator!=(const PTITransformer& other) const;

private:
    std::unique_ptr<PTIBranch> OwnedRecord;
    std::unique_ptr<PTITransformerAdjustment> OwnedAdjustment;
    PTIBranch* Record;
    PTITransformerAdjustment* Adjustment;
};

// Writes the transformer's adjustment record as one raw line without line end.
std::ostream& operator<<(std::ostream& os, const PTITransformer& transformer);

#endif
