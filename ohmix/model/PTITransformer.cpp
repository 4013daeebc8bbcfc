/*
 * Pairs a branch record with an adjustment record through two raw pointers. The pointers aim
 * either at records held by the two unique_ptr members or at records owned by the caller. Branch
 * interface calls go to the branch record, and regulation limits come from the adjustment record.
 * Assignment and inequality act through the pointers, so assignment rewrites the pointed-to
 * records and never reseats the pointers.
 */
#include "PTITransformer.h"

#include <ostream>

#include <BranchTwoPort.h>

#include "AngleConversions.h"

// Compares all ten fields.
bool operator==(const PTITransformerAdjustment& a, const PTITransformerAdjustment& b)
{
    return a.I() == b.I() && a.J() == b.J() && a.CKT() == b.CKT() && a.ICONT() == b.ICONT()
        && a.RMA() == b.RMA() && a.RMI() == b.RMI() && a.VMA() == b.VMA() && a.VMI() == b.VMI()
        && a.STEP() == b.STEP() && a.TABLE() == b.TABLE();
}

bool operator!=(const PTITransformerAdjustment& a, const PTITransformerAdjustment& b)
{
    return !(a == b);
}

// The unique_ptr members are declared before Record and Adjustment, so they are already built when
// get() is taken here.
PTITransformer::PTITransformer()
    : OwnedRecord(std::make_unique<PTIBranch>()),
      OwnedAdjustment(std::make_unique<PTITransformerAdjustment>()),
      Record(OwnedRecord.get()),
      Adjustment(OwnedAdjustment.get())
{
}

// The owning members stay null here, which is what OwnsRecords reports as false.
PTITransformer::PTITransformer(PTIBranch& branch, PTITransformerAdjustment& adjustment)
    : Record(&branch), Adjustment(&adjustment)
{
}

PTITransformer::~PTITransformer() = default;

PTITransformer& PTITransformer::operator=(const PTITransformer& other)
{
    // Guards against copying a record onto itself through the same pointer.
    if (this != &other) {
        *Record = *other.Record;
        *Adjustment = *other.Adjustment;
    }
    return *this;
}

bool PTITransformer::SetRatio(double ratio)
{
    Record->RATIO() = ratio;
    return true;
}

bool PTITransformer::SetPhaseShift(double radians)
{
    // The record keeps degrees; π/2 radians is stored as 90.
    Record->ANGLE() = RadToDeg(radians);
    return true;
}

std::complex<double> PTITransformer::GetSelfAdmittance(int busNumber) const
{
    return Record->GetSelfAdmittance(busNumber);
}

BranchTwoPort PTITransformer::TwoPort() const
{
    return Record->TwoPort();
}

bool PTITransformer::operator!=(const PTITransformer& other) const
{
    // Defined directly, without a transformer operator==, by comparing both record pairs.
    return !(*Record == *other.Record && *Adjustment == *other.Adjustment);
}

std::ostream& operator<<(std::ostream& os, const PTITransformer& transformer)
{
    // Only the adjustment line is written. The branch line comes from writing the object as a
    // Branch.
    return os << transformer.AdjustmentPart();
}
