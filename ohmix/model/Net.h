#ifndef OHMIX_MODEL_NET_H
#define OHMIX_MODEL_NET_H

#include <complex>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <tnt_cmat.h>

#include <SparseRows.h>

#include <rawcase/PTIAreaInterchange.h>
#include <rawcase/PTIRecordLines.h>
#include <rawcase/PTITransformerAdjustment.h>
#include <rawcase/PTITwoTerminalDC.h>

#include "AngleConversions.h"
#include "Branch.h"
#include "Bus.h"
#include "ElementRawOutput.h"
#include "Generator.h"
#include "Load.h"
#include "PTIBranch.h"
#include "PTIBus.h"
#include "PTIGenerator.h"
#include "PTILoad.h"
#include "PTISwitchedShunt.h"
#include "PTITransformer.h"
#include "SwitchedShunt.h"

struct BusCouplings;
class NewtonStepper;

// The main program's network model: the elements of one network, their
// topology (buses by index, swing bus at index 0, the others in ascending bus
// number; per-bus element lists; keyed maps), the solver settings and every
// matrix and result of the studies. Inside the model powers, admittances and
// voltages are per unit on PBase and angles radians; matrices are addressed
// by bus index (zero-based). Built from a raw file (owning its records) or
// from the editor's records (only pointing at them). Not copyable: its lists
// and maps point into its own record vectors.
class Net {
public:
    using BusIdKey = std::pair<int, std::string>;                    // (bus index, identifier)
    using BranchKey = std::pair<std::pair<int, int>, std::string>;   // ((from, to) index, circuit)

    // An empty network that no study can solve until it is built.
    Net();
    // Reads the raw case file fileName (NetName := fileName). A file that
    // cannot be opened or is not a regular file (a directory, a device), a
    // read that the system refuses ("Cannot read the case: Input/output
    // error", no part of the case kept), a record that cannot be parsed, a
    // system base of 0 or less or a branch
    // that no solution can hold (see ReadPTI) leaves the network not valid,
    // with the first such message in ErrorMessage for the caller to report
    // (later ones are reported through ConsoleErr). Each names the case file
    // and its line (the base its first line; a branch, whose record does not
    // know its line, the file alone); a case that ends with sections missing
    // is read and the missing sections reported.
    explicit Net(const std::string& fileName);
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;
    // Deletes the transformers; records the network only points to stay.
    virtual ~Net();

    // --- Construction (NetConstruction.cpp, NetEditorBuild.cpp) ---

    // Builds the network from a raw case stream. False, with nothing changed,
    // when the network is already loaded; false and not valid when the case
    // cannot be read or is refused (see Net(fileName)); true after a build.
    bool ReadRaw(std::istream& in);
    // (Re)builds the network on records owned by the caller (the editor's
    // items), MVA base `base`, and forms the admittance matrix anew from
    // them. Reports duplicates and a missing swing bus and goes on. A branch
    // or transformer from a bus to itself or of zero impedance (R and X both
    // 0) is reported, left out and leaves the network not valid. Returns
    // false when not valid (those branches, or a base of 0 or less). A
    // record that its reader would refuse in a raw case (RecordsReadBack)
    // refuses the build at once, each such record with the reader's text
    // ("Unknown bus type 9 of bus 14 (types are 1 to 4)").
    bool ReadPTI(const std::vector<PTIBus*>& buses, const std::vector<PTILoad*>& loads,
                 const std::vector<PTIGenerator*>& gens, const std::vector<PTIBranch*>& branches,
                 const std::vector<PTITransformer*>& transformers,
                 const std::vector<PTISwitchedShunt*>& shunts, double base);
    // Forgets every element it points to and leaves the network not valid,
    // neither loaded nor with admittances, and without an ErrorMessage: the
    // editor calls it before the records its network points into go away.
    void Empty();
    // Index in Buses of bus number busNumber, or -1 when the network has no
    // such bus. Never inserts into Glob2IntBNum.
    int FindBusIndex(int busNumber) const;

    // --- Supply and demand files (NetSupplyDemand.cpp) ---

    // Gives the generators the cost curves of a supply stream (lines: bus
    // number, identifier, min MW, max MW, coefficients; see CostFileLines.h).
    // A line that cannot be read or names no bus or generator is reported
    // and changes nothing. A stream whose read fails changes nothing at all:
    // reported ("Supply file not used: cannot read line 3: Input/output
    // error"), false; true otherwise.
    bool ReadSupply(std::istream& in);
    // The same for the loads' demand curves.
    bool ReadDemand(std::istream& in);

    // --- Admittance, mismatches and Jacobian (NetAdmittance.cpp) ---

    // Builds the admittance matrix Y = G + jB (per unit) by its entries
    // unless GBMade is set; always true.
    bool MakeGB();
    // G and B as dense n x n matrices, filled from Y on the first read after
    // MakeGB built it, for readers of the whole matrix (SSNetG, SSNetB);
    // the solvers read Y. Empty before the first MakeGB, and for a network
    // too large for a dense n x n matrix (DenseSize.h).
    const TNT::Matrix<double>& GetG() const;
    const TNT::Matrix<double>& GetB() const;
    // Injection (P, Q) per unit of the bus at index; also stores the bus's
    // Injection and Mismatch.
    std::complex<double> NetInj(int index);
    // Reactive-limit check of the bus at index (element type 2); returns its
    // working type afterwards.
    int CheckQLimits(int index);
    // The check for buses 1 .. n-1; returns 0.
    int CheckQLimits();
    // Fills Mismatch, PQIndx, PVIndx, NumPQ, MaxPMis and MaxQMis; returns 0.
    // An isolated bus (BusIsolation.h) has mismatches 0 and, in Jac, rows
    // and columns that hold 1 on the diagonal alone.
    std::complex<double> DelPQ();
    // Builds Jac from the injections of the last DelPQ; false when it is too
    // large for a dense matrix (DenseSize.h), GetJac then giving it empty.
    bool MakeJac();
    // Jac: the matrix of the last MakeJac or of the last Newton-Raphson
    // iteration, whichever came later (empty before both). NewtonRaphson keeps
    // only the entries of its Jacobian; the dense matrix is filled from them
    // here, on the first read, so a solve never holds the dense matrix; it
    // stays empty when it is too large to be held.
    const TNT::Matrix<double>& GetJac() const;
    // Working types := element types for every bus; always true.
    bool ResetTypes();

    // --- Newton-Raphson power flow and line flows (NetNewtonRaphson.cpp,
    //     NetLineFlows.cpp) ---

    // 1 x 4: (flag, max |P mismatch| pu, max |Q mismatch| pu, iterations).
    TNT::Matrix<double> NewtonRaphson();
    // At the working voltages: Bus::Flows (the power leaving the bus into
    // each branch's pi model, as Y holds it), TotGen, TotLoad and TotalLoss
    // (the branches' series losses); always true.
    bool LineFlows();

    // --- DC flow, distribution factors, sensitivities (NetDC.cpp,
    //     NetSensitivities.cpp) ---

    // Distribution factors DF of the lossless DC model; 1, -1 when the model
    // cannot be solved (DCError says why), 0 (DF empty) when m x (n-1) is
    // too large for a dense matrix.
    double Df();
    // DC branch flows DCFLOW in MW of the same model, with DFFromBus and
    // DFToBus; DF stays as it is. False, the flows all zero, when the model
    // cannot be solved (DCError says why).
    bool DCFlow();
    // The six sensitivity matrices from the Jacobian; false (all six empty)
    // when the Jacobian is too large for a dense matrix.
    bool MakeSens();

    // --- Prices and optimisation entry points (NetPrices.cpp,
    //     NetOptimisation.cpp) ---

    // Report that the numerical library is needed; return 0.
    double DCOPFFlexG();
    double DCOPFFlexD();
    double DCOPFFlexGD();
    double ED();
    // Locational marginal prices around the branches joining bus numbers
    // busA and busB with their rating raised by delta MW: 1 x 1 zero or
    // (n-1) x 2 (bus number, price).
    TNT::Matrix<double> LMPG(int busA, int busB, double delta);
    TNT::Matrix<double> LMPD(int busA, int busB, double delta);
    TNT::Matrix<double> LMPGD(int busA, int busB, double delta);

    // --- Report, raw export and production cost (NetReport.cpp) ---

    // The "Solution Output" report (MW, Mvar, degrees); always true.
    bool PrintFlows(std::ostream& os);
    // The network as a PTI23 raw case. Writes only what a reader takes back:
    // false, writing nothing, when a record's reader would refuse the line it
    // is written as (PTIReadBackRefusal: a voltage a solution left not a
    // number, say), with the reader's text in *refusal when given.
    bool PrintRaw(std::ostream& os, std::string* refusal = nullptr);
    // Sum of the generators' curves at their outputs; stored in ProductionCost.
    double ProdCost();

    // --- Data ---

    double PBase = 0.0;                 // system MVA base
    std::vector<std::string> Com;       // header and section-end lines
    std::string NetName;                // raw file name; empty for the editor's network
    // Bus admittance matrix by its entries: a branch's ends, each bus's
    // diagonal; every other element is 0.
    SparseRows<std::complex<double>> Y;
    bool GBMade = false;
    bool Loaded = false;
    bool Valid = false;
    int NumPQ = 0;
    int NRMaxIter = 50;
    int GSMaxIter = 50;
    double MaxPMis = 0.0;
    double MaxQMis = 0.0;
    double NRMaxPMis = 0.0001;
    double NRMaxQMis = 0.0001;
    double GSMaxPMis = 0.0001;
    double GSMaxQMis = 0.0001;
    TNT::Matrix<double> Mismatch;
    std::vector<int> PQIndx;
    std::vector<int> PVIndx;
    std::complex<double> TotGen;
    std::complex<double> TotLoad;
    std::complex<double> TotalLoss;
    TNT::Matrix<double> DF;
    TNT::Matrix<double> DCFLOW;
    std::string DCError; // why the last Df or DCFlow solved nothing; empty otherwise
    TNT::Matrix<double> DFFromBus;
    TNT::Matrix<double> DFToBus;
    double ProductionCost = 0.0;
    TNT::Matrix<double> DPgDT;
    TNT::Matrix<double> DPgDVl;
    TNT::Matrix<double> DPlDT;
    TNT::Matrix<double> DPlDVl;
    TNT::Matrix<double> DQlDT;
    TNT::Matrix<double> DQlDVl;
    std::map<int, int> Glob2IntBNum;    // bus number -> bus index
    std::vector<PTIBus> BusRecords;
    std::vector<PTILoad> LoadRecords;
    std::vector<PTIGenerator> GenRecords;
    std::vector<PTIBranch> BranchRecords;
    std::vector<PTITransformerAdjustment> AdjustmentRecords;
    std::vector<PTITransformer*> Transformers;  // owned
    std::vector<PTIAreaInterchange> AreaRecords;
    std::vector<PTITwoTerminalDC> DCRecords;
    std::vector<PTISwitchedShunt> ShuntRecords;
    std::vector<Bus*> Buses;
    // Key: bus index; every shunt of a bus, in the order given to the builder.
    std::multimap<int, SwitchedShunt*> ShuntMap;
    std::map<BusIdKey, Load*> LoadMap;
    std::map<BusIdKey, Generator*> GenMap;
    std::map<BranchKey, Branch*> BranchMap;
    // Why the last build left the network not valid; empty otherwise.
    std::string ErrorMessage;

private:
    // The Newton-Raphson step's matrix and factors, and the Jacobian kept
    // for GetJac (NewtonStepper.h).
    std::unique_ptr<NewtonStepper> Newton;
    // Read through GetJac: up to date unless Newton keeps an unread
    // Jacobian, which the next read fills it from.
    mutable TNT::Matrix<double> Jac;

    // Dense copies of Re Y and Im Y, filled by GetG and GetB when their flag
    // is false; MakeGB clears both flags.
    mutable TNT::Matrix<double> G;
    mutable TNT::Matrix<double> B;
    mutable bool GFilled = false;
    mutable bool BFilled = false;

    // LMPG, LMPD and LMPGD with the optimisation entry point they run
    // (NetPrices.cpp).
    TNT::Matrix<double> MarginalPrices(int busA, int busB, double delta, double (Net::*optimum)());

    // DelPQ without the reactive-limit check: the working types stay; the
    // injections come from couplings, refreshed at the working voltages
    // (NetAdmittance.cpp).
    void MismatchAtFixedTypes(BusCouplings& couplings);
    // DelPQ's vectors and maxima from the buses' mismatches, with the
    // isolated buses flagged by IsolatedBuses (BusIsolation.h).
    void FillMismatch(const std::vector<char>& isolated);

    // Newton-Raphson steps (NetNewtonRaphson.cpp): the working types and
    // voltages a solution starts from; the iterations of one round of fixed
    // types, true when they met the tolerances; the switches of the limit
    // check after a round, as (bus index, new working type); and applying
    // them.
    void StartTypes(BusCouplings& couplings);
    bool IterateRound(TNT::Matrix<double>& result, int& iterations, BusCouplings& couplings);
    std::vector<std::pair<int, int>> LimitSwitches() const;
    void ApplySwitches(const std::vector<std::pair<int, int>>& switches);

    // Builders' shared steps (NetTopology.cpp).
    void CopySolverSettings();
    void ClearTopology();
    void DeleteTransformers();
    // False, reported through Fail, when problem (PTICaseBase's or
    // PTIBaseProblem's refusal of the base) is not empty.
    bool CheckBase(const std::string& problem);
    // Keeps message in ErrorMessage for the caller to report, or reports it
    // when an earlier one is kept, and leaves the network not valid. While a
    // raw case is read (a PTICaseScope lives) the message names the case and
    // line, or else the line the scope is at.
    void Fail(const std::string& message, long line = 0);
    // lines: the raw case lines of the bus records, which a second slack
    // bus's report names; none for the editor's items.
    void OrderBuses(const std::vector<PTIBus*>& buses, const std::vector<long>& lines = {});
    // The editor's records, each read back from the line it is written as;
    // every refusal goes through Fail. False when any was refused
    // (NetEditorBuild.cpp).
    bool RecordsReadBack(const std::vector<PTIBus*>& buses, const std::vector<PTIGenerator*>& gens,
                         const std::vector<PTIBranch*>& branches,
                         const std::vector<PTITransformer*>& transformers,
                         const std::vector<PTISwitchedShunt*>& shunts);
    // The entering steps: lines, or line, are the raw case lines of the
    // records (RecordLines), which an unknown bus's report names; none for
    // records of the editor's items.
    void EnterGenerators(const std::vector<PTIGenerator*>& gens, const std::vector<long>& lines = {});
    void EnterBranch(Branch* branch, const PTIBranchFields& record, const char* kind,
                     const char* duplicateMessage, long line = 0);
    void EnterShunts(const std::vector<PTISwitchedShunt*>& shunts, const std::vector<long>& lines = {});
    void AttachElements();
    void SumElements();
    // Attach, sums, MakeGB and the three flags (valid unless Fail ran).
    void FinishBuild();
    // Raw-file steps (NetConstruction.cpp).
    bool ParseRaw(std::istream& in);
    void ClearRecords();
    // The raw case line of every record read by ReadRaw.
    PTIRecordLines RecordLines;
    void MakeLoadsFromBuses();
    void MakeTransformers();
};

#endif
