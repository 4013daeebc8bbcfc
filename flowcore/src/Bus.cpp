/*
 * Holds one bus. A bus is built from its record with a 100 MVA base and a default voltage band,
 * then collects generators, loads, branches and switched shunts. UpdateBranches checks that each
 * branch touches this bus, rebuilds Neighbours and calls PerUnit, which folds the record,
 * switched-shunt and branch end shunts into YShunt in per unit. SumLoads, SumLoadP and SumGens
 * total the attached devices on demand. The copy constructor zeroes Charging and the P and Q limit
 * sums, while assignment leaves them unchanged.
 */
#include <flowcore/Bus.h>

#include <algorithm>

#include <flowcore/Branch.h>
#include <flowcore/Conversions.h>
#include <flowcore/Generator.h>
#include <flowcore/Load.h>
#include <flowcore/NetError.h>

#include "BranchTwoPortOf.h"
#include "PowerBase.h"

#include <BusTypeCheck.h>

namespace {

// The voltage penalty band: k = 10 over an inner band 0.975..1.025 of
// half-width w = 0.025, the quadratics k/w^2 (V - edge)^2 expanded in V
// (constant term last), and the outer limits 0.95 and 1.05.
std::array<double, 12> DefaultVBand()
{
    // Here scale = 10 / 0.025^2 = 16000. The lower quadratic is 16000 V^2 - 31200 V + 15210, which
    // is 0 at V = 0.975, and the upper is 16000 V^2 - 32800 V + 16810.
    const double k = 10.0, lower = 0.975, upper = 1.025, w = 0.025;
    const double scale = k / (w * w);
    return {k,
            lower,
            upper,
            w,
            scale,
            -2.0 * scale * lower,
            scale * lower * lower,
            scale,
            -2.0 * scale * upper,
            scale * upper * upper,
            0.95,
            1.05};
}

}  // namespace

Bus::Bus(const PTIBus& record)
    : PTIBus(record),
      Type(record.IDE()),
      Index(-1),
      V(record.VM(), DegToRad(record.VA())),
      MVABase(100.0),
      YShunt(record.GL(), record.BL()),
      Charging(0.0),
      QMinSum(0.0),
      QMaxSum(0.0),
      PMinSum(0.0),
      PMaxSum(0.0),
      BShunt(0.0),
      VBand(DefaultVBand())
{
    // The network's reader refuses such a record; a bus made directly is
    // reported and keeps its type.
    if (!KnownBusType(Type))
        NetError(__FILE__, __LINE__, " Unknown bus type");
}

Bus::Bus(const Bus& other)
    : PTIBus(other),
      Type(other.Type),
      Index(other.Index),
      GenPtrs(other.GenPtrs),
      LoadPtrs(other.LoadPtrs),
      BranchPtrs(other.BranchPtrs),
      Neighbours(other.Neighbours),
      V(other.V),
      MVABase(other.MVABase),
      YShunt(other.YShunt),
      Charging(0.0),
      Inj(other.Inj),
      LoadP(other.LoadP),
      LoadI(other.LoadI),
      LoadY(other.LoadY),
      QMinSum(0.0),
      QMaxSum(0.0),
      PMinSum(0.0),
      PMaxSum(0.0),
      Flows(other.Flows),
      ShuntPtrs(other.ShuntPtrs),
      BShunt(other.BShunt),
      VBand(other.VBand)
{
}

Bus& Bus::operator=(const Bus& other)
{
    // Without this guard, self-assignment would still copy every member onto itself.
    if (this == &other)
        return *this;
    // The derived sums stay this bus's own (SumGens and PerUnit recompute them).
    PTIBus::operator=(other);
    Type = other.Type;
    Index = other.Index;
    GenPtrs = other.GenPtrs;
    LoadPtrs = other.LoadPtrs;
    BranchPtrs = other.BranchPtrs;
    Neighbours = other.Neighbours;
    V = other.V;
    MVABase = other.MVABase;
    YShunt = other.YShunt;
    Inj = other.Inj;
    LoadP = other.LoadP;
    LoadI = other.LoadI;
    LoadY = other.LoadY;
    Flows = other.Flows;
    ShuntPtrs = other.ShuntPtrs;
    BShunt = other.BShunt;
    VBand = other.VBand;
    return *this;
}

Bus::~Bus() = default;

bool Bus::AddGen(Generator* gen)
{
    GenPtrs.push_back(gen);
    return true;
}

bool Bus::AddLoad(Load* load)
{
    // Loads are added to the running totals in record units as they arrive, so adding the same
    // load twice counts it twice; SumLoads later replaces these totals with SP, SI and SY.
    LoadP += std::complex<double>(load->PL(), load->QL());
    LoadI += std::complex<double>(load->IP(), load->IQ());
    LoadY += std::complex<double>(load->YP(), load->YQ());
    LoadPtrs.push_back(load);
    return true;
}

bool Bus::AddBranch(Branch* branch)
{
    BranchPtrs.push_back(branch);
    return true;
}

bool Bus::AddNeighbour(int index)
{
    Neighbours.push_back(index);
    return true;
}

bool Bus::AddShunt(PTISwitchedShunt* shunt)
{
    ShuntPtrs.push_back(shunt);
    return true;
}

bool Bus::UpdateBranches()
{
    const auto here = [this](const Branch* branch) {
        return branch->FromIndex == Index || branch->ToIndex == Index;
    };
    // Index and every branch's FromIndex and ToIndex must already be set. On a mismatch nothing is
    // changed and the result is false.
    if (!std::all_of(BranchPtrs.begin(), BranchPtrs.end(), here)) {
        NetError(__FILE__, __LINE__, "Wrong Bus/Branch combination");
        return false;
    }
    Neighbours.clear();
    for (Branch* branch : BranchPtrs) {
        // Status is reset from the record's ST, which discards any status set since construction.
        branch->Status = branch->ST();
        // There is one neighbour per branch, out-of-service ones included, so parallel branches
        // list the same bus more than once.
        Neighbours.push_back(branch->FromIndex == Index ? branch->ToIndex : branch->FromIndex);
    }
    return PerUnit();
}

// The branches' parts as the admittance matrix takes them (BranchTwoPort.h):
// the charging of a tapped branch sits on the line side of its ideal
// transformer, so its from end sees B/2 over the ratio squared.
bool Bus::PerUnit()
{
    // A base that is not positive fails before any shunt value is touched.
    if (!PositivePowerBase(MVABase))
        return false;
    BShunt = 0.0;
    Charging = 0.0;
    std::complex<double> branchShunts = 0.0;
    for (const Branch* branch : BranchPtrs) {
        if (branch->Status == 0)
            continue;
        const bool fromEnd = branch->FromIndex == Index;
        // A branch whose two ends are both this bus is taken at its from end only.
        Charging += EndCharging(*branch, fromEnd);
        branchShunts += EndShunt(*branch, fromEnd);
    }
    for (const PTISwitchedShunt* shunt : ShuntPtrs)
        BShunt += shunt->BINIT() / MVABase;
    // For example, GL = 5, BL = 20, base 100 and BShunt = 0.1 give 0.05 + j0.3 before the branch
    // shunts, which already include the charging summed into Charging.
    YShunt = std::complex<double>(GL() / MVABase, BL() / MVABase + BShunt) + branchShunts;
    return true;
}

std::complex<double> Bus::SumLoads()
{
    LoadP = LoadI = LoadY = 0.0;
    for (const Load* load : LoadPtrs) {
        LoadP += load->SP;
        LoadI += load->SI;
        LoadY += load->SY;
    }
    return LoadP + LoadI + LoadY;
}

bool Bus::SumGens()
{
    GenSum = 0.0;
    PMinSum = PMaxSum = QMinSum = QMaxSum = 0.0;
    for (const Generator* gen : GenPtrs) {
        if (!gen->InService())
            continue;
        GenSum += gen->Output;
        PMinSum += gen->PMin;
        PMaxSum += gen->PMax;
        // Only the reactive limits are divided by MVABase here; Output, PMin and PMax are added as
        // stored.
        QMinSum += gen->QB() / MVABase;
        QMaxSum += gen->QT() / MVABase;
    }
    return true;
}

bool Bus::SumLoadP()
{
    LoadP = 0.0;
    for (const Load* load : LoadPtrs)
        LoadP += load->SP;
    return true;
}
