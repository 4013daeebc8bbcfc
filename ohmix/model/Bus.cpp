/*
 * Implements the bus's copy operations and its sums over attached elements: the admittance seen
 * from the bus, and the loads' and generators' powers, each converted to per unit on BaseMVA by
 * the element itself.
 */
#include "Bus.h"

#include "Branch.h"
#include "Generator.h"
#include "Load.h"

Bus::Bus(const Bus& other)
    : BaseMVA(other.BaseMVA),
      Type(other.Type),
      Index(other.Index),
      Mismatch(other.Mismatch),
      VoltMag(other.VoltMag),
      VoltAngle(other.VoltAngle),
      Loads(other.Loads),
      Gens(other.Gens),
      Branches(other.Branches),
      Neighbours(other.Neighbours),
      Shunts(other.Shunts)
{
}

Bus& Bus::operator=(const Bus& other)
{
    // On self-assignment the member-wise copy is skipped and the bus is returned as it is.
    if (this == &other)
        return *this;
    BaseMVA = other.BaseMVA;
    Type = other.Type;
    Index = other.Index;
    VoltMag = other.VoltMag;
    VoltAngle = other.VoltAngle;
    Mismatch = other.Mismatch;
    Loads = other.Loads;
    Gens = other.Gens;
    Branches = other.Branches;
    Neighbours = other.Neighbours;
    Shunts = other.Shunts;
    return *this;
}

std::complex<double> Bus::SelfAdmittance() const
{
    // Starts from the fixed shunt, then each branch adds its share for this bus's number, so
    // parallel branches to one neighbour each count.
    std::complex<double> y = GetShunt();
    for (Branch* branch : Branches)
        y += branch->GetSelfAdmittance(GetNumber());
    return y;
}

std::complex<double> Bus::SumLoads() const
{
    std::complex<double> sum;
    for (const Load* load : Loads)
        sum += load->GetTotal(BaseMVA);
    return sum;
}

std::complex<double> Bus::SumGeneration() const
{
    std::complex<double> sum;
    for (const Generator* gen : Gens)
        sum += gen->GetOutput(BaseMVA);
    return sum;
}

std::complex<double> Bus::SumGenMin() const
{
    std::complex<double> sum;
    // GetMinOutput and GetMaxOutput ignore status, so out-of-service units are filtered here;
    // SumGeneration needs no filter because GetOutput already gives (0, 0) for them.
    for (const Generator* gen : Gens)
        if (gen->GetStatus() != 0)
            sum += gen->GetMinOutput(BaseMVA);
    return sum;
}

std::complex<double> Bus::SumGenMax() const
{
    std::complex<double> sum;
    for (const Generator* gen : Gens)
        if (gen->GetStatus() != 0)
            sum += gen->GetMaxOutput(BaseMVA);
    return sum;
}

std::complex<double> Bus::NetDemand() const
{
    // Reads the stored LoadSum and GenSum rather than summing afresh, so the result is only as
    // current as the last assignment to them; both start at zero.
    return LoadSum - GenSum;
}

// A strict weak ordering usable with std::sort; buses with equal numbers compare equivalent.
bool BusNumberLess(const Bus* a, const Bus* b)
{
    return a->GetNumber() < b->GetNumber();
}
