#ifndef OHMIX_MODEL_BUS_H
#define OHMIX_MODEL_BUS_H

#include <complex>
#include <vector>

class Branch;
class Generator;
class Load;
class SwitchedShunt;

// A bus of the network model. The virtual operations reach the element's
// record (powers and admittances in per unit on BaseMVA, angles in radians);
// the data members are the model's working state and the lists of attached
// elements, none of which the bus owns.
class Bus {
public:
    virtual ~Bus() = default;

    // Bus type code of the record (1 load, 2 generator, 3 swing, 4 isolated).
    virtual int GetType() const = 0;
    virtual bool SetType(int type) = 0;
    virtual int GetNumber() const = 0;
    virtual bool SetNumber(int number) = 0;
    // (magnitude pu, angle radians) from the record.
    virtual std::complex<double> GetVoltage() const = 0;
    // Stores (magnitude pu, angle radians) into the record.
    virtual bool SetVoltage(std::complex<double> voltage) = 0;
    // Fixed shunt (conductance, susceptance), per unit on BaseMVA.
    virtual std::complex<double> GetShunt() const = 0;

    // Fixed shunt plus every attached branch's self admittance seen from this
    // bus (per unit); switched shunts are not included.
    std::complex<double> SelfAdmittance() const;
    // Sum of the loads' totals, per unit on BaseMVA.
    std::complex<double> SumLoads() const;
    // Sum of the generators' outputs, per unit on BaseMVA.
    std::complex<double> SumGeneration() const;
    // Sum of the in-service generators' lower limits, per unit on BaseMVA.
    std::complex<double> SumGenMin() const;
    // Sum of the in-service generators' upper limits, per unit on BaseMVA.
    std::complex<double> SumGenMax() const;
    // LoadSum - GenSum, from the stored sums (per unit).
    std::complex<double> NetDemand() const;
    // Writes the solution into the in-service generators' records: GenSum
    // shared among them (GenerationShares.h) at the swing bus (working type
    // 3), its Mvar alone under voltage control (2), where each keeps its
    // scheduled MW; each generator's own reactive limit at a bus held at one
    // (5, 6; DistributeGens.cpp). Returns 0.
    int DistributeGens();

    double BaseMVA = -1.0;
    int Type = -1;
    int Index = -1;
    std::complex<double> Mismatch;
    std::complex<double> Injection;
    double VoltMag = 1.0;    // per unit
    double VoltAngle = 0.0;  // radians
    std::vector<Load*> Loads;
    std::vector<Generator*> Gens;
    std::vector<Branch*> Branches;
    std::vector<Bus*> Neighbours;  // entry k: far end of Branches[k]
    std::vector<SwitchedShunt*> Shunts;
    std::complex<double> GenSum;   // per unit
    std::complex<double> LoadSum;  // per unit
    std::vector<std::complex<double>> Flows;  // per unit, parallel to Branches

protected:
    Bus() = default;
    // Copies BaseMVA, Type, Index, the working voltage, Mismatch and the five
    // element lists; Injection, GenSum, LoadSum and Flows start at zero.
    Bus(const Bus& other);
    // Copies the same members; Injection, GenSum, LoadSum and Flows stay.
    Bus& operator=(const Bus& other);
};

// Orders buses by ascending bus number.
bool BusNumberLess(const Bus* a, const Bus* b);

#endif
