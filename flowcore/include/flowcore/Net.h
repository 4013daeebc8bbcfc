#ifndef FLOWCORE_NET_H
#define FLOWCORE_NET_H

#include <complex>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tnt/tnt_array2d.h>

#include <rawcase/PTIAreaInterchange.h>
#include <rawcase/PTIBranch.h>
#include <rawcase/PTIBus.h>
#include <rawcase/PTIGenerator.h>
#include <rawcase/PTISwitchedShunt.h>
#include <rawcase/PTITransformerAdjustment.h>
#include <rawcase/PTITwoTerminalDC.h>

#include <flowcore/Admittance.h>
#include <flowcore/Branch.h>
#include <flowcore/Bus.h>
#include <flowcore/Conversions.h>
#include <flowcore/CostCurve.h>
#include <flowcore/Generator.h>
#include <flowcore/Load.h>
#include <flowcore/NetError.h>

// One transmission network: the raw case records as read, the elements built
// from them (buses in internal order, swing bus first), the index maps between
// bus numbers and internal indices, the solver matrices and results, the
// solver settings and the system totals. Powers are per unit of PBase, angles
// radians; printed and tabulated results are MW, Mvar and degrees.
//
// Each member X is stored as X_; the accessor X() returns it by reference.
// Bus, generator, load and branch pointers point into Gens_, Loads_,
// Branches_ and PTIShunts_: nothing may append to these after ReadPTI.
class Net {
public:
    // An empty network with the default settings.
    Net();
    // An empty network carrying the other's name and settings only.
    Net(const Net& other);
    // Reads the raw case file fileName; NetName becomes fileName. A file that
    // cannot be opened, or that is not a regular file (a directory, a device),
    // is reported and leaves the network without buses; a case that ReadPTI
    // refuses, a line 1 without a usable MVA base and a record error of the
    // raw case reader (a malformed record, a bus type outside 1 to 4, a read
    // that the system refuses) are reported and leave neither buses nor
    // records.
    // Refusals and the notice of missing sections name fileName and the line.
    // A host that set SetPTIErrorPolicy(Throw) gets the PTIRecordError of a
    // record error instead.
    explicit Net(std::string& fileName);
    // Reads a raw case from the caller's stream as the file constructor does;
    // record errors name the case "(stream)", ReadPTI's refusals no case.
    // NetName becomes "unknown".
    explicit Net(std::istream& in);
    virtual ~Net();
    // Copies the name and the settings only (see the copy constructor).
    Net& operator=(const Net& other);

    // --- Building and files (ReadPTI.cpp, NetCostFiles.cpp, NetPrintRaw.cpp)
    // Builds the network from raw records on base (MVA): buses swing first
    // (the first swing record; a later one is reported and stays a bus),
    // loads from the loaded buses, generators grouped by bus, branches, then
    // G, B, the mismatches and the Jacobian. Sorts buses in place; records
    // naming an unknown bus are reported and skipped (those of a raw case
    // being read naming the case and their line); false (and no buses)
    // when base is not a finite number above 0 (or its reciprocal is not
    // finite), a bus type is not 1 to 4, a bus is numbered below 1 ("Invalid
    // bus number: -5", as a raw case refuses it), there is no swing bus, two bus
    // records share a number, or a branch joins a bus to itself or has zero
    // impedance (each reported; within a case being read, naming the case).
    bool ReadPTI(std::vector<PTIBus>& buses, std::vector<PTIGenerator>& gens,
                 std::vector<PTIBranch>& branches, std::vector<PTISwitchedShunt>& shunts,
                 std::vector<PTITransformerAdjustment>& adjustments, double base);
    // Supply (.sup) / demand (.dmd) lines "bus, 'id', min, max, c0, c1, ..."
    // give the named generators / loads polynomial curves over MW; a line
    // that cannot be read or names no bus or element is reported and changes
    // nothing. ReadSupply sets CostPAvailable. A stream whose read fails
    // changes nothing at all: reported (" Supply file not used: cannot read
    // line 3: Input/output error."), false; true otherwise.
    bool ReadSupply(std::istream& in);
    bool ReadDemand(std::istream& in);
    // Writes the network as raw case text with the present bus voltages.
    bool PrintRaw(std::ostream& out);

    // --- Admittance matrices and phase shifters (NetAdmittance.cpp,
    // NetPhaseShifters.cpp)
    // Forms G and B (per unit) unless GBMade: bus and switched shunts, the
    // in-service branches with their charging and end shunts, each phase
    // shifter's branch at its angle in PSAngles.
    bool MakeGB();
    // Forms the off-diagonal entries between the buses of every phase
    // shifter anew, its branch at its angle in PSAngles.
    bool UpdateGB();
    // Steps the phase-shift angles until the shifters' flows lie in their bands.
    bool SetPhaseShifters();
    // Net injection P + jQ (per unit) of internal bus index at the present
    // voltages; 0 for an index outside the buses.
    std::complex<double> NetInj(int index);
    // Stores the injection of buses 1..n-1 in their Inj.
    bool NetInj();
    // Refreshes the branch statuses at bus busNumber and forms G and B anew;
    // false for an unknown bus or one whose branch list holds a branch of
    // other buses (Bus::UpdateBranches).
    bool ResetBranches(int busNumber);

    // --- Newton-Raphson power flow and its pieces (NetNewtonRaphson.cpp,
    // NetMismatch.cpp, NetReactiveLimits.cpp, NetBusResults.cpp)
    // Solves the AC power flow in rounds at fixed bus types, switching the
    // reactive limits between rounds; returns the iterations of all rounds,
    // NRMaxIter when the limit stopped it or it failed (singular Jacobian,
    // a mismatch that is not finite, a network without buses). A bus the
    // last run left at a reactive limit starts at it while it still needs
    // that limit within NRMaxQMis, so that a run of a solved, unchanged
    // network leaves every result as it was. A failed run leaves the
    // voltages and the generation as they were before it, shares nothing
    // and computes no line flows.
    int NewtonRaphson();
    // True when the last NewtonRaphson failed rather than met the
    // tolerances or the iteration limit.
    bool NRFailed() const { return NRFailed_; }
    // True when the last NewtonRaphson met the tolerances, also on the last
    // iteration the limit allows (which returns NRMaxIter too).
    bool NRConverged() const { return NRConverged_; }
    // Mismatch (scheduled - computed, per unit), JacIndx, NumPQ, MaxPMis,
    // MaxQMis at the present voltages and bus types. A bus that no branch in
    // service joins to another is out of the solve: its mismatches are 0
    // and its Jacobian rows hold 1 on the diagonal alone.
    bool DelPQ();
    // DelPQ, then the polar Jacobian Jac (its entries; Jac() fills it).
    bool MakeJac();
    // Buses at a reactive limit (types 5, 6) become type 2.
    bool ResetTypes();
    // Reactive-limit check of one bus (its new type, 0 for NaN) or of buses 1..n-1 (0).
    int CheckQLimits(int index);
    int CheckQLimits();
    // Start profile: generator buses at VM, VA; others 1.0 at 0; swing unchanged.
    bool ResetVoltages(std::complex<double> voltage);
    // Generator's active output with its bus's reactive generation, MW + jMvar.
    std::complex<double> GetGen(int busNumber, const std::string& id);
    // Load's constant-power part, MW + jMvar.
    std::complex<double> GetLoad(int busNumber, const std::string& id);
    // Bus voltage as held: (magnitude pu, angle rad); (-1, 0) for an unknown bus.
    std::complex<double> GetVolt(int busNumber);

    // --- Gauss-Seidel power flow (GaussSeidel.cpp): sweeps from the start
    // profile; returns the sweeps, GSMaxIter when not converged or without buses.
    double GaussSeidel();

    // --- Line flows, production cost and report (NetLineFlows.cpp,
    // NetPrintFlows.cpp)
    // At the present voltages: every bus's Flows (the power leaving it into
    // each branch's pi model, as Y holds it), TotGen, TotLoad and TotalLoss
    // (the branches' series losses). False without buses.
    bool LineFlows();
    // Sum of the generators' supply curves at their outputs (0 without costs).
    double ProdCost();
    // Writes the "Solution Output" report in MW, Mvar and degrees; without
    // buses writes nothing and returns false.
    bool PrintFlows(std::ostream& out);

    // --- DC flow, sensitivities, optimisation and prices (NetDCFlow.cpp,
    // NetSensitivities.cpp, DCOPF.cpp, ED.cpp, LMP.cpp)
    // On a network without buses (a raw case that could not be opened or was
    // refused) each of these, like both power flows, runs nothing, says so on
    // the standard error stream and fails as it tells below.
    // Distribution factors DF (branches by buses 1..n-1) of the lossless DC
    // model. False, DF empty and a message on standard error saying why,
    // when the model cannot be solved (a branch without a finite 1/(X t), a
    // bus no branch in service reaches, a matrix singular to working
    // precision), there are more than a TNT array can count or no buses.
    bool Df();
    // The DC branch flows DCFLOW (MW) of the same model, then a
    // Newton-Raphson run; false, DCFLOW empty and no run, when the angles
    // cannot be solved (a message says why, as for Df) or there are no buses.
    bool DCFlow();
    // The nine sensitivity matrices at the present operating point; false,
    // all nine empty, when the Jacobian is more than a TNT array can count
    // or there are no buses.
    bool MakeSens();
    // DC optimal power flows: free generation, free demand, or both; the
    // optimal objective, -1 when there is no solution (DCOPF then leaves the
    // operating point as before it). With curves that are not convex the
    // answer is a local least cost, or, where none is found, a message naming
    // the curve, -1 and the operating point as before. A closing power flow
    // that does not converge is reported and leaves the voltages as before it.
    double DCOPF();
    double DCOPFFlexD();
    double DCOPFFlexGD();
    // Economic dispatch of the total load among all generators, an infinite
    // limit counting as a finite stand-in; curves that are not convex end at
    // a local least cost. Without a solution (or buses), without a local
    // least cost (the message names a generator whose curve is not convex),
    // or where one PMax and another's PMin are infinite and a generator ends
    // at, or within the minimiser's tolerance of, their stand-ins, a message,
    // and the outputs stay.
    void ED();
    // Price vectors around the rating of the branches busA - busB (bus
    // numbers), step in MVA; empty when refused.
    const TNT::Array2D<double>& LMPG(int busA, int busB, double step);
    const TNT::Array2D<double>& LMPD(int busA, int busB, double step);
    const TNT::Array2D<double>& LMPGD(int busA, int busB, double step);

    // --- Accessors
    std::string& NetName() { return NetName_; }
    const std::string& NetName() const { return NetName_; }
    std::vector<std::string>& Com() { return Com_; }
    const std::vector<std::string>& Com() const { return Com_; }
    int& GSMaxIter() { return GSMaxIter_; }
    const int& GSMaxIter() const { return GSMaxIter_; }
    double& GSMaxVmis() { return GSMaxVmis_; }
    const double& GSMaxVmis() const { return GSMaxVmis_; }
    double& GSOmega() { return GSOmega_; }
    const double& GSOmega() const { return GSOmega_; }
    int& NRMaxIter() { return NRMaxIter_; }
    const int& NRMaxIter() const { return NRMaxIter_; }
    double& NRMaxPMis() { return NRMaxPMis_; }
    const double& NRMaxPMis() const { return NRMaxPMis_; }
    double& NRMaxQMis() { return NRMaxQMis_; }
    const double& NRMaxQMis() const { return NRMaxQMis_; }
    bool& CostPAvailable() { return CostPAvailable_; }
    const bool& CostPAvailable() const { return CostPAvailable_; }
    bool& CostQAvailable() { return CostQAvailable_; }
    const bool& CostQAvailable() const { return CostQAvailable_; }
    bool& CostPDemandAvailable() { return CostPDemandAvailable_; }
    const bool& CostPDemandAvailable() const { return CostPDemandAvailable_; }
    bool& CostQDemandAvailable() { return CostQDemandAvailable_; }
    const bool& CostQDemandAvailable() const { return CostQDemandAvailable_; }
    double& PBase() { return PBase_; }
    const double& PBase() const { return PBase_; }
    std::vector<Bus>& Buses() { return Buses_; }
    const std::vector<Bus>& Buses() const { return Buses_; }
    std::vector<Generator>& Gens() { return Gens_; }
    const std::vector<Generator>& Gens() const { return Gens_; }
    std::vector<Load>& Loads() { return Loads_; }
    const std::vector<Load>& Loads() const { return Loads_; }
    const std::map<int, int>& Int2GlobBNum() const { return Int2GlobBNum_; }
    const std::map<int, int>& Glob2IntBNum() const { return Glob2IntBNum_; }
    // G and B are held by their entries; the dense matrices are formed on
    // the first read after MakeGB or UpdateGB changed them.
    const TNT::Array2D<double>& G() const { return G_.Dense(); }
    const TNT::Array2D<double>& B() const { return B_.Dense(); }
    // The Jacobian of the last MakeJac or Newton-Raphson iteration, whichever
    // came later. Both keep only its entries; the dense matrix is filled from
    // them on the first read after either, so a solve never holds it.
    const TNT::Array2D<double>& Jac() const;
    const TNT::Array2D<double>& DPgDT() const { return DPgDT_; }
    const TNT::Array2D<double>& DPgDVg() const { return DPgDVg_; }
    const TNT::Array2D<double>& DPgDVl() const { return DPgDVl_; }
    const TNT::Array2D<double>& DPlDT() const { return DPlDT_; }
    const TNT::Array2D<double>& DPlDVg() const { return DPlDVg_; }
    const TNT::Array2D<double>& DPlDVl() const { return DPlDVl_; }
    const TNT::Array2D<double>& DQlDT() const { return DQlDT_; }
    const TNT::Array2D<double>& DQlDVg() const { return DQlDVg_; }
    const TNT::Array2D<double>& DQlDVl() const { return DQlDVl_; }
    const std::vector<int>& JacIndx() const { return JacIndx_; }
    // The factors of the last Df or DCFlow; after DCFlow they are formed on
    // the first read, from the network as DCFlow saw it.
    TNT::Array2D<double>& DF();
    const TNT::Array2D<double>& DF() const;
    TNT::Array2D<double>& DCFLOW() { return DCFLOW_; }
    const TNT::Array2D<double>& DCFLOW() const { return DCFLOW_; }
    int& Swing() { return Swing_; }
    const int& Swing() const { return Swing_; }
    double& TotGenCharge() { return TotGenCharge_; }
    const double& TotGenCharge() const { return TotGenCharge_; }
    std::complex<double>& TotLoad() { return TotLoad_; }
    const std::complex<double>& TotLoad() const { return TotLoad_; }
    std::complex<double>& TotShuntLoad() { return TotShuntLoad_; }
    const std::complex<double>& TotShuntLoad() const { return TotShuntLoad_; }
    std::complex<double>& TotalLoss() { return TotalLoss_; }
    const std::complex<double>& TotalLoss() const { return TotalLoss_; }

    // The library's own working state, defined inside it: nothing a host
    // reads or needs.
    struct Internals;

private:
    // Default settings: name "none", solver limits and tolerances, NumPQ 0,
    // GBMade false, TotProdCost 0, cost flags false.
    void Defaults();
    // Copies the name, NumPQ, GBMade, the settings, TotProdCost and the cost
    // flags from other; nothing else.
    void Copy(const Net& other);
    // Parses a whole raw case from in and builds the network from it.
    void ReadStream(std::istream& in);
    // Internal index of bus number |busNumber|, or -1 when there is none.
    int BusIndexOf(int busNumber) const;
    // Newton-Raphson's pieces (NetNewtonRaphson.cpp, NetReactiveLimits.cpp):
    // one round at fixed bus types, adding to iterations (true when the
    // mismatches met the tolerances); the bus types at the start; the
    // switching between rounds (the number of buses changed) and whether it
    // would change nothing.
    bool NewtonRound(int& iterations);
    void StartQLimits();
    int SwitchQLimits();
    bool QLimitsSettled();
    // DelPQ with the injections from the couplings gathered last
    // (NetInternals.h), refreshed at the present voltages.
    bool MismatchAtCouplings();
    // Per entry of PhaseShifters_, the index in Branches_ of the branch it
    // turns, -1 for none; and the phase-shift angle (radians) of every
    // branch, in Branches_ order, as G, B and the line flows take it
    // (NetShifterAngles.cpp).
    std::vector<int> ShifterBranches() const;
    std::vector<double> BranchAngles() const;
    // Y[a][b] and Y[b][a] formed anew from the in-service branches between
    // buses a and b at the given branch angles (NetAdmittance.cpp).
    void FormOffDiagonals(int a, int b, const std::vector<double>& angles);

    std::string NetName_;
    std::vector<PTIAreaInterchange> PTIAreas_;
    std::vector<PTIBranch> PTIBranches_;
    std::vector<PTIBus> PTIBuses_;  // while a stream is read; Buses_ holds them after
    std::vector<PTIGenerator> PTIGens_;
    std::vector<PTISwitchedShunt> PTIShunts_;
    std::vector<PTITransformerAdjustment> PTIAdjustments_;
    std::vector<PTITwoTerminalDC> PTIDCLines_;
    double PTIBase_ = 0.0;
    std::vector<std::string> Com_;
    int GSMaxIter_;
    double GSMaxVmis_;
    double GSOmega_;
    int NRMaxIter_;
    double NRMaxPMis_;
    double NRMaxQMis_;
    bool CostPAvailable_;
    bool CostQAvailable_;
    bool CostPDemandAvailable_;
    bool CostQDemandAvailable_;
    double TotProdCost_;
    double PBase_ = 0.0;
    bool NRFailed_ = false;
    bool NRConverged_ = false;
    double MaxPMis_ = 0.0;
    double MaxQMis_ = 0.0;
    std::vector<Bus> Buses_;
    std::vector<Generator> Gens_;
    std::vector<Branch> Branches_;
    std::vector<Load> Loads_;
    std::vector<PTITransformerAdjustment> PhaseShifters_;
    std::map<int, int> Int2GlobBNum_;
    std::map<int, int> Glob2IntBNum_;
    // Y = G + jB by its entries; G_ and B_ are its parts read densely.
    Admittance Y_;
    DenseAdmittancePart G_{Y_, DenseAdmittancePart::Part::G};
    DenseAdmittancePart B_{Y_, DenseAdmittancePart::Part::B};
    // The solvers' working state (NetInternals.h).
    std::unique_ptr<Internals> Internals_;
    // Up to date unless Internals_ keeps an unread Jacobian, which the next
    // Jac() fills it from.
    mutable TNT::Array2D<double> Jac_;
    TNT::Array2D<double> DPgDT_, DPgDVg_, DPgDVl_;
    TNT::Array2D<double> DPlDT_, DPlDVg_, DPlDVl_;
    TNT::Array2D<double> DQlDT_, DQlDVl_, DQlDVg_;
    TNT::Array2D<double> LMPGPrices_, LMPDPrices_, LMPGDPrices_;
    std::vector<double> PSAngles_;
    std::vector<std::complex<double>> PSAdmittances_;
    std::vector<double> Mismatch_;
    int NumPQ_;
    std::vector<int> JacIndx_;
    // Up to date unless Internals_ holds a DC network, which the next DF()
    // forms it from.
    mutable TNT::Array2D<double> DF_;
    TNT::Array2D<double> DCFLOW_;
    int Swing_ = 0;
    bool GBMade_;
    std::complex<double> TotGen_;
    std::complex<double> TotLoad_;
    std::complex<double> TotalLoss_;
    std::complex<double> TotShuntLoad_;
    double TotGenCharge_ = 0.0;
};

#endif
