/*
 * Exercises the element classes: angle helpers, defaults, the branch pi model, transformer
 * ownership and assignment, per-unit generator and load values, copy and equality rules, bus sums,
 * and raw output through the interfaces. ExpectNear compares each part of a complex value to
 * 1e-12. Line builds a branch from bus 1 to bus 2 with the given R and X, leaving every other
 * field at its record default.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AngleConversions.h"
#include "ElementRawOutput.h"
#include "PTIBranch.h"
#include "PTIBus.h"
#include "PTIGenerator.h"
#include "PTILoad.h"
#include "PTISwitchedShunt.h"
#include "PTITransformer.h"

namespace {

using cd = std::complex<double>;

// The tolerance absorbs rounding from complex division and polar conversion.
void ExpectNear(cd actual, cd expected)
{
    EXPECT_NEAR(actual.real(), expected.real(), 1e-12);
    EXPECT_NEAR(actual.imag(), expected.imag(), 1e-12);
}

PTIBranch Line(double r, double x)
{
    PTIBranch b;
    b.I() = 1;
    b.J() = 2;
    b.R() = r;
    b.X() = x;
    return b;
}

} // namespace

TEST(AngleConversionsTest, RadToDegAndPolarToRect)
{
    EXPECT_DOUBLE_EQ(RadToDeg(3.141592653589793), 180.0);
    // Magnitude 2 at angle π/2 becomes (0, 2).
    ExpectNear(PolarToRect({2.0, 3.141592653589793 / 2}), {0.0, 2.0});
}

TEST(ElementDefaultsTest, MainProgramDefaults)
{
    const PTIGenerator gen;
    EXPECT_EQ(gen.ID(), "'1 '");
    EXPECT_EQ(gen.BusIndex, -1);
    // A default generator's curve is all zeros with zero limits, unlike a default CostCurve.
    EXPECT_EQ(gen.Cost, CostCurve({0, 0, 0}, 0, 0));
    EXPECT_EQ(PTILoad().ID(), "'1 '");
    const PTIBus bus;
    EXPECT_EQ(bus.BaseMVA, -1.0);
    EXPECT_EQ(bus.Type, -1);
    // The quotes are part of the stored string.
    EXPECT_EQ(bus.NAME(), "'--------'");
    const PTIBranch branch;
    EXPECT_EQ(branch.CKT(), "' 1'");
    EXPECT_EQ(branch.FromIndex, -1);
    const PTITransformer transformer;
    EXPECT_TRUE(transformer.OwnsRecords());
    EXPECT_EQ(transformer.AdjustmentPart().STEP(), 0.00625);
}

TEST(PTIBranchTest, PiModelWithTapAndPhaseShift)
{
    PTIBranch b = Line(0.01, 0.1);
    b.B() = 0.2;
    b.GI() = 0.01;
    b.BJ() = 0.03;
    b.RATIO() = 0.95;
    b.ANGLE() = 30.0;
    const cd y = 1.0 / cd(0.01, 0.1);
    const double theta = 3.141592653589793 / 6;
    // With y = 1/(0.01 + 0.1j), each mutual term is −y divided by the 0.95 ratio, rotated by +30°
    // from the from side and by −30° from the to side.
    ExpectNear(b.GetYij(), -(y / 0.95) * std::polar(1.0, theta));
    ExpectNear(b.GetYji(), -(y / 0.95) * std::polar(1.0, -theta));
    // The charging's from-end half sits on the line side of the tap.
    ExpectNear(b.GetSelfAdmittance(1), (y + cd(0.0, 0.1)) / (0.95 * 0.95) + cd(0.01, 0.0));
    // The to end adds half the charging (0.1) plus BJ (0.03) = 0.13j and is not scaled by the tap.
    ExpectNear(b.GetSelfAdmittance(2), y + cd(0.0, 0.13));
    // Bus 3 is not an end of this branch, so it gets nothing.
    ExpectNear(b.GetSelfAdmittance(3), {0.0, 0.0});
}

TEST(PTIBranchTest, RatioZeroReadsOneAfterwardsAndOutOfServiceGivesNothing)
{
    PTIBranch b = Line(0.0, 0.5);
    // RATIO 0 is taken as 1, so −1/(0.5j) = 2j, and RATIO afterwards reads 1.
    ExpectNear(b.GetYij(), {0.0, 2.0});
    ExpectNear(b.GetYji(), {0.0, 2.0});
    EXPECT_EQ(b.RATIO(), 1.0);

    PTIBranch off = Line(0.0, 0.5);
    off.ST() = 0;
    ExpectNear(off.GetYij(), {});
    ExpectNear(off.GetSelfAdmittance(1), {});
    // Out of service, there is no admittance and RATIO keeps 0.
    EXPECT_EQ(off.RATIO(), 0.0);
}

TEST(PTIBranchTest, OnlyTransformersAcceptRatioAndPhaseShift)
{
    PTIBranch b = Line(0.0, 0.5);
    b.RATIO() = 0.9;
    // A plain branch refuses both setters even when given its own value, and RATIO stays 0.9.
    EXPECT_FALSE(b.SetRatio(b.GetRatio()));
    EXPECT_FALSE(b.SetPhaseShift(0.1));
    EXPECT_EQ(b.RATIO(), 0.9);
    EXPECT_EQ(b.GetControlledBus(), 0);
    EXPECT_EQ(b.GetTapStep(), 0.0);

    PTITransformer t;
    t.BranchPart().RATIO() = 0.9;
    EXPECT_TRUE(t.SetRatio(t.GetRatio()));
    EXPECT_EQ(t.GetRatio(), 0.9);
    EXPECT_TRUE(t.SetPhaseShift(3.141592653589793 / 2));
    EXPECT_DOUBLE_EQ(t.BranchPart().ANGLE(), 90.0);
    t.AdjustmentPart().ICONT() = 4;
    EXPECT_EQ(t.GetControlledBus(), 4);
    // A default adjustment record has RMA 1.5.
    EXPECT_EQ(t.GetRatioMax(), 1.5);
}

TEST(PTITransformerTest, BorrowedRecordsAreSharedAndAssignmentCopiesThroughPointers)
{
    PTIBranch branch = Line(0.0, 0.2);
    PTITransformerAdjustment adjustment;
    {
        // Writes through borrowed go straight into branch and adjustment.
        PTITransformer borrowed(branch, adjustment);
        EXPECT_FALSE(borrowed.OwnsRecords());
        borrowed.SetRatio(1.05);
        PTITransformer other;
        other.BranchPart().CKT() = "'7 '";
        other.AdjustmentPart().TABLE() = 3;
        EXPECT_TRUE(borrowed != other);
        // Copies other's records into branch and adjustment; the pointer still points at branch.
        borrowed = other;
        EXPECT_FALSE(borrowed != other);
        EXPECT_EQ(&borrowed.BranchPart(), &branch);
    }
    // The borrowed records outlive the transformer and hold the assigned data.
    EXPECT_EQ(branch.CKT(), "'7 '");
    EXPECT_EQ(adjustment.TABLE(), 3);
}

TEST(PTIGeneratorLoadTest, OutputsInPerUnitAndStatus)
{
    PTIGenerator gen;
    gen.PG() = 50;
    gen.QG() = 10;
    // 50/100 and 10/100.
    EXPECT_EQ(gen.GetOutput(100), cd(0.5, 0.1));
    gen.SetOutput({0.2, -0.1}, 100);
    EXPECT_DOUBLE_EQ(gen.PG(), 20.0);
    EXPECT_DOUBLE_EQ(gen.QG(), -10.0);
    gen.STAT() = 0;
    EXPECT_EQ(gen.GetOutput(100), cd());
    // Limits ignore STAT: the defaults read ±99.99 on base 100.
    EXPECT_EQ(gen.GetMaxOutput(100), cd(99.99, 99.99));
    EXPECT_EQ(gen.GetMinOutput(100), cd(-99.99, -99.99));

    PTILoad load;
    load.PL() = 10;
    load.QL() = 5;
    load.IP() = 2;
    load.YQ() = 1;
    // (10+2+0)/10 = 1.2 and (5+0+1)/10 = 0.6.
    EXPECT_EQ(load.GetTotal(10), cd(1.2, 0.6));
    EXPECT_EQ(load.GetConstantCurrent(10), cd(0.2, 0.0));
    load.STATUS() = 0;
    EXPECT_EQ(load.GetTotal(10), cd());
    EXPECT_EQ(load.GetConstantPower(10), cd());
    EXPECT_EQ(load.GetConstantAdmittance(10), cd());
}

TEST(ElementCopyTest, GeneratorAndLoadCopiesDoNotTakeTheCurve)
{
    PTIGenerator gen;
    gen.BusIndex = 4;
    gen.Cost = CostCurve();
    // The copy takes BusIndex but gets the zero cost curve, not the source's.
    const PTIGenerator copy(gen);
    EXPECT_EQ(copy.BusIndex, 4);
    EXPECT_EQ(copy.Cost, CostCurve({0, 0, 0}, 0, 0));
    PTIGenerator target;
    target.Cost = CostCurve({5, 5, 5}, 1, 2);
    // Assignment copies BusIndex and leaves the target's own Cost in place.
    target = gen;
    EXPECT_EQ(target.BusIndex, 4);
    EXPECT_EQ(target.Cost, CostCurve({5, 5, 5}, 1, 2));

    PTILoad load;
    load.Cost = CostCurve();
    load.PL() = 3;
    PTILoad loadTarget;
    // PL is copied, while Cost stays the target's zero curve.
    loadTarget = load;
    EXPECT_EQ(loadTarget.PL(), 3);
    EXPECT_EQ(loadTarget.Cost, CostCurve({0, 0, 0}, 0, 0));
}

TEST(ElementCopyTest, BusCopiesListsAndWorkingStateButNotSumsOrFlows)
{
    PTIBus a, b, other;
    a.I() = 5;
    a.VoltMag = 1.02;
    a.Index = 3;
    a.Neighbours = {&b, &other};
    a.Branches.resize(2, nullptr);
    a.GenSum = {1, 1};
    a.Flows = {{1, 0}};
    // The copy takes the record, VoltMag, Index and Neighbours, but GenSum starts at zero and
    // Flows empty.
    const PTIBus copy(a);
    EXPECT_EQ(copy.I(), 5);
    EXPECT_EQ(copy.VoltMag, 1.02);
    EXPECT_EQ(copy.Index, 3);
    EXPECT_EQ(copy.Neighbours, a.Neighbours);
    EXPECT_EQ(copy.GenSum, cd());
    EXPECT_TRUE(copy.Flows.empty());

    PTIBus target;
    target.Neighbours = {&a};
    target.LoadSum = {2, 2};
    // Assignment replaces Neighbours, keeps the target's LoadSum and does not copy a's GenSum.
    target = a;
    EXPECT_EQ(target.Neighbours, (std::vector<Bus*>{&b, &other}));
    EXPECT_EQ(target.LoadSum, cd(2, 2));
    EXPECT_EQ(target.GenSum, cd());
    // Self-assignment leaves the record intact.
    target = target;
    EXPECT_EQ(target.I(), 5);
}

TEST(ElementEqualityTest, RecordsCompareFieldsNotWorkingState)
{
    PTIBus a, b;
    b.VoltMag = 0.9;
    // VoltMag is working state, so the buses still compare equal.
    EXPECT_FALSE(a != b);
    b.NAME() = "'X'";
    EXPECT_TRUE(a != b);

    PTISwitchedShunt s, t;
    // Block 7 lies beyond noBlocks 0 and is still compared.
    t.B(7) = 1.0;
    EXPECT_TRUE(s != t);
    t.B(7) = 0.0;
    t.noBlocks() = 1;
    EXPECT_TRUE(s != t);

    PTITransformerAdjustment x, y;
    EXPECT_TRUE(x == y);
    y.VMI() = 0.5;
    EXPECT_TRUE(x != y);
}

TEST(BusHelpersTest, SumsLimitsAndSelfAdmittance)
{
    PTIBus bus;
    bus.I() = 1;
    bus.BaseMVA = 100;
    bus.GL() = 10;
    bus.BL() = 20;
    // GL 10 and BL 20 over BaseMVA 100 give (0.1, 0.2).
    EXPECT_EQ(bus.SelfAdmittance(), cd(0.1, 0.2));
    EXPECT_EQ(bus.NetDemand(), cd());

    PTIGenerator on, off;
    on.PG() = 50;
    on.PT() = 100;
    on.PB() = 10;
    off.PG() = 30;
    off.STAT() = 0;
    off.PT() = 200;
    bus.Gens = {&on, &off};
    // Only the in-service generator counts: 50/100.
    EXPECT_EQ(bus.SumGeneration(), cd(0.5, 0.0));
    // The out-of-service generator's PT of 200 is left out of the maximum as well: 100/100 = 1.0.
    EXPECT_EQ(bus.SumGenMax(), cd(1.0, 99.99));
    EXPECT_EQ(bus.SumGenMin(), cd(0.1, -99.99));

    PTIBranch line = Line(0.0, 0.5);
    bus.Branches = {&line};
    // The line's −2j from X 0.5 is added to the shunt part.
    ExpectNear(bus.SelfAdmittance(), cd(0.1, 0.2 - 2.0));
    bus.GenSum = {1, 0};
    bus.LoadSum = {3, 1};
    // LoadSum minus GenSum: (3−1, 1−0).
    EXPECT_EQ(bus.NetDemand(), cd(2, 1));
}

TEST(ElementRawOutputTest, InterfacesWriteTheirRecords)
{
    PTIBranch branch = Line(0.0, 0.2);
    PTITransformer transformer;
    transformer.BranchPart() = branch;
    std::ostringstream viaBranch, viaRecord, adjustmentLine, viaInterface;
    // Writing a transformer as a Branch gives its branch record's line.
    viaBranch << static_cast<const Branch&>(transformer);
    viaRecord << branch;
    EXPECT_EQ(viaBranch.str(), viaRecord.str());
    adjustmentLine << transformer;
    std::ostringstream expected;
    expected << transformer.AdjustmentPart();
    EXPECT_EQ(adjustmentLine.str(), expected.str());
    // The adjustment line carries no line end.
    EXPECT_EQ(adjustmentLine.str().find('\n'), std::string::npos);

    PTIBus bus;
    std::ostringstream direct;
    // Writing a bus through the Bus interface matches writing the record directly.
    viaInterface << static_cast<const Bus&>(bus);
    direct << bus;
    EXPECT_EQ(viaInterface.str(), direct.str());
    EXPECT_FALSE(direct.str().empty());
}
