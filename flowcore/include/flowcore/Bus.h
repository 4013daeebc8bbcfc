#ifndef FLOWCORE_BUS_H
#define FLOWCORE_BUS_H

#include <array>
#include <complex>
#include <iosfwd>
#include <vector>

#include <rawcase/PTIBus.h>
#include <rawcase/PTISwitchedShunt.h>

class Branch;
class Generator;
class Load;

// A bus of a Net: its raw record, the working type and voltage, the elements
// attached to it (pointers into the Net's own vectors) and the sums over them.
// Powers and admittances are per unit of MVABase, angles radians.
class Bus : public PTIBus {
public:
    // Type = IDE (a type outside 1 to 4 is reported, " Unknown bus type", and
    // kept; Net::ReadPTI refuses such a record), Index -1, V = (VM, VA in
    // radians), MVABase 100, YShunt = (GL, BL) as read.
    explicit Bus(const PTIBus& record);
    // Copies everything except the derived sums GenSum, QMinSum, QMaxSum,
    // PMinSum, PMaxSum and Charging: a copy starts them at 0, an assigned
    // bus keeps its own. Pointers are copied as pointers.
    Bus(const Bus& other);
    Bus& operator=(const Bus& other);
    virtual ~Bus();

    bool AddGen(Generator* gen);
    // Adds the record's (PL, QL), (IP, IQ), (YP, YQ) to LoadP, LoadI, LoadY.
    bool AddLoad(Load* load);
    bool AddBranch(Branch* branch);
    bool AddNeighbour(int index);
    bool AddShunt(PTISwitchedShunt* shunt);
    // Refreshes each attached branch's Status from its ST and rebuilds
    // Neighbours, then PerUnit. A branch with neither end here is reported
    // ("Wrong Bus/Branch combination") and changes nothing: false.
    bool UpdateBranches();
    // Over the in-service branches: Charging = their B/2, divided by RATIO^2
    // where this bus is the from end of a tapped branch. BShunt = sum of BINIT
    // / MVABase. YShunt, the bus's whole shunt as G + jB holds it, = (GL, BL)
    // / MVABase + j(BShunt + Charging) + the branches' end shunts GI + jBI
    // (from end) or GJ + jBJ (to end). A base that is not positive is
    // reported and changes nothing: false.
    bool PerUnit();
    // LoadP, LoadI, LoadY = sums of the loads' SP, SI, SY; returns their total.
    std::complex<double> SumLoads();
    // GenSum = sum of Output, PMinSum/PMaxSum = sums of PMin/PMax, and
    // QMinSum/QMaxSum = sums of the records' QB/QT over MVABase, over the
    // generators in service.
    bool SumGens();
    // LoadP alone = sum of the loads' SP.
    bool SumLoadP();
    // Shares active generation P (per unit) among the generators at least
    // cost, an infinite limit counting as a finite stand-in, and returns that
    // cost (DistributeGens.cpp, with the numerical layer). Curves that are
    // not convex end at a local least cost: no small shift of output from one
    // generator to another within the limits lowers the cost. A sharing that
    // is refused (limits that cannot meet P, no local least cost found, or a
    // least cost at the stand-in of limits infinite both ways) writes its
    // message, leaves the outputs and returns 0.
    double DistributeGens(double P);
    // Shares P among the generators in service (GenerationShares of netcore):
    // Output.P of each = PMin + (P - sum of PMin) (PMax - PMin) / sum of
    // ranges, so each stays within its own limits while P is within theirs,
    // the widest range taking what the others leave; a single generator takes
    // P; an infinite limit counts as a finite stand-in of P and the finite
    // limits. When the ranges sum to 0, each keeps its Output.P and takes an
    // equal part of the change, its own exactly when P equals their sum.
    // Returns 0.
    double ShareGensP(double P);
    // The same for the reactive part with (QMax - QMin). Returns 0.
    double ShareGensQ(double Q);
    // Cost-based sharing of reactive generation Q: there is no reactive cost
    // model, so the outputs stay as they are. Returns 0.
    double DistributeGensQ(double Q);

    int Type;                                 // 1 load, 2 generator, 3 swing, 4 isolated, 5/6 at Q limit
    int Index;                                // position in Net::Buses
    std::vector<Generator*> GenPtrs;
    std::vector<Load*> LoadPtrs;
    std::vector<Branch*> BranchPtrs;
    std::vector<int> Neighbours;              // far-end index per attached branch
    std::complex<double> V;                   // (magnitude pu, angle rad), polar
    double MVABase;
    std::complex<double> YShunt;
    double Charging;
    std::complex<double> Inj;                 // net injection P + jQ
    std::complex<double> LoadP, LoadI, LoadY; // load parts
    std::complex<double> GenSum;
    double QMinSum, QMaxSum;
    double PMinSum, PMaxSum;
    std::vector<std::complex<double>> Flows;  // power leaving into each BranchPtrs entry
    std::vector<PTISwitchedShunt*> ShuntPtrs;
    double BShunt;
    // k, inner band 0.975..1.025, half-width w, coefficients of k/w^2 (V -
    // 0.975)^2 and k/w^2 (V - 1.025)^2 (constant term last), outer 0.95, 1.05.
    std::array<double, 12> VBand;
};

// Writes the bus as one line of the raw printer, without line end: I (10),
// NAME (10), BASKV (9), IDE (1), GL, BL (10), AREA, ZONE (4), then the
// present |V| (7) and angle in degrees (9), joined by commas; reals with at
// least 4 decimals and as many as they need to read back as held
// (PTIRealText). Restores the format flags; leaves fill blank and precision 4.
std::ostream& operator<<(std::ostream& out, const Bus& bus);

#endif
