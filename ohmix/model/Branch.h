#ifndef OHMIX_MODEL_BRANCH_H
#define OHMIX_MODEL_BRANCH_H

#include <complex>
#include <string>

struct BranchTwoPort;

// A branch (line or transformer) of the network model. Admittances are per
// unit, angles radians, ratings per unit on the base given. FromIndex and
// ToIndex are the end buses' positions in Net::Buses (-1 until built).
class Branch {
public:
    virtual ~Branch() = default;

    // End bus numbers. A record may mark its metered end with a minus sign;
    // these give the bus number without it.
    virtual int GetFromBus() const = 0;
    virtual int GetToBus() const = 0;
    virtual std::string GetCircuit() const = 0;
    // Off-nominal turns ratio.
    virtual double GetRatio() const = 0;
    // True only where the element accepts a ratio (transformers).
    virtual bool SetRatio(double ratio) = 0;
    // Phase-shift angle, radians.
    virtual double GetPhaseShift() const = 0;
    // True only for transformers.
    virtual bool SetPhaseShift(double radians) = 0;
    virtual int GetStatus() const = 0;
    virtual bool SetStatus(int status) = 0;
    // Contribution to the diagonal admittance of end bus `busNumber`; (0, 0)
    // for a bus that is neither end or a branch out of service. A ratio of 0
    // is taken and stored as 1.
    virtual std::complex<double> GetSelfAdmittance(int busNumber) const = 0;
    // Off-diagonal admittance from-bus to to-bus.
    virtual std::complex<double> GetYij() const = 0;
    // Off-diagonal admittance to-bus to from-bus.
    virtual std::complex<double> GetYji() const = 0;
    // The pi model (BranchTwoPort.h) whose entries the three above give: one
    // that joins nothing for a branch out of service; for one in service a
    // ratio of 0 is taken, and stored in the record, as 1.
    virtual BranchTwoPort TwoPort() const = 0;
    // Series reactance X, per unit.
    virtual double GetReactance() const = 0;
    // Rating A divided by base.
    virtual double GetRating(double base) const = 0;
    // Stores rating A (MVA) and returns it.
    virtual double SetRating(double mva) = 0;
    // Bus whose voltage a transformer controls; 0 for a plain branch.
    virtual int GetControlledBus() const = 0;
    // Adjustment limits and step; 0.0 for a plain branch.
    virtual double GetRatioMax() const = 0;
    virtual double GetRatioMin() const = 0;
    virtual double GetVoltageMax() const = 0;
    virtual double GetVoltageMin() const = 0;
    virtual double GetTapStep() const = 0;

    int FromIndex = -1;
    int ToIndex = -1;

protected:
    Branch() = default;
    Branch(const Branch&) = default;
    Branch& operator=(const Branch&) = default;
};

#endif
