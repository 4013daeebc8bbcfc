// Buses that no in-service branch joins to another bus stay out of the
// Newton-Raphson power flow, which solves the rest of the network around
// them and leaves their records as they were read.

#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <complex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace solvertest;
using Complex = std::complex<double>;

namespace {

enum { Flag, MaxP, MaxQ, Iterations };

// A bus beside the two-bus case (TwoBusCase) that nothing in service reaches,
// with the records that come with it.
struct IsolatedBus {
    const char* what;
    int number, type;
    double vm, vaDegrees;
    std::string bus;
    std::vector<std::string> gens, branches;
};

const IsolatedBus Loaded{"loaded bus with a shunt and no branch", 3, 1, 0.99, -3.0,
                         BusLine(3, 1, 80, 40, 0.99, -3.0, 0, 5), {}, {}};
// Its generators' 0 Mvar as read lie below their summed lower limit of
// 10 Mvar, where a limit check would hold the bus, and their 20 and 30 MW
// are not the shares of equal ranges that a write-back would give them.
const IsolatedBus Generating{"generator bus whose only branch is out of service", 4, 2, 1.01, 2.0,
                             BusLine(4, 2, 0, 0, 1.01, 2.0, 0, 10),
                             {GenLine(4, 20, 10, 5, 1.01, 1, 100, 0, "'1 '"),
                              GenLine(4, 30, 10, 5, 1.01, 1, 100, 0, "'2 '")},
                             {BranchLine(2, 4, 0.01, 0.1, 0.02, "' 1'", 0)}};
const IsolatedBus TypeFour{"type 4 bus with a load and no branch", 5, 4, 0.98, 1.0,
                           BusLine(5, 4, 5, 0, 0.98, 1.0), {}, {}};

// The two-bus case with the given isolated buses.
std::string TwoBusCaseWith(const std::vector<IsolatedBus>& isolated)
{
    std::vector<std::string> buses{BusLine(1, 3, 0, 0, 1.0), BusLine(2, 1, 50, 20)};
    std::vector<std::string> gens{GenLine(1, 0, 9999, -9999, 1.0)};
    std::vector<std::string> branches{BranchLine(1, 2, 0.01, 0.1, 0.02)};
    for (const IsolatedBus& bus : isolated) {
        buses.push_back(bus.bus);
        gens.insert(gens.end(), bus.gens.begin(), bus.gens.end());
        branches.insert(branches.end(), bus.branches.begin(), bus.branches.end());
    }
    return RawCase(buses, gens, branches);
}

const PTIBus& RecordOf(const Net& net, int number)
{
    for (const PTIBus& record : net.BusRecords)
        if (record.I() == number)
            return record;
    throw std::out_of_range("no bus " + std::to_string(number));
}

std::unique_ptr<Net> Solvable(const std::string& raw)
{
    auto net = NetFromRaw(raw);
    net->NRMaxPMis = net->NRMaxQMis = 1e-10;
    return net;
}

} // namespace

TEST(SolverIsolatedBus, RestSolvesAsWithoutThemAndTheyKeepTheirRecords)
{
    auto reference = Solvable(TwoBusCaseWith({}));
    const TNT::Matrix<double> expected = reference->NewtonRaphson();
    ASSERT_EQ(expected[0][Flag], 1);
    const Bus& referenceLoad = BusByNumber(*reference, 2);

    const std::vector<std::vector<IsolatedBus>> cases{
        {Loaded}, {Generating}, {TypeFour}, {Loaded, Generating, TypeFour}};
    for (const std::vector<IsolatedBus>& isolated : cases) {
        const std::string what = isolated.size() == 1 ? isolated[0].what : "all three";
        auto net = Solvable(TwoBusCaseWith(isolated));
        const std::vector<PTIGenerator> gensBefore = net->GenRecords;
        const TNT::Matrix<double> result = net->NewtonRaphson();
        EXPECT_EQ(result[0][Flag], 1) << what;
        EXPECT_LE(result[0][MaxP], 1e-10) << what;
        EXPECT_LE(result[0][MaxQ], 1e-10) << what;
        EXPECT_EQ(result[0][Iterations], expected[0][Iterations]) << what;

        const Bus& load = BusByNumber(*net, 2);
        EXPECT_NEAR(load.VoltMag, referenceLoad.VoltMag, 1e-12) << what;
        EXPECT_NEAR(load.VoltAngle, referenceLoad.VoltAngle, 1e-12) << what;
        EXPECT_NEAR(RecordOf(*net, 2).VM(), RecordOf(*reference, 2).VM(), 1e-12) << what;
        EXPECT_NEAR(RecordOf(*net, 2).VA(), RecordOf(*reference, 2).VA(), 1e-10) << what;
        EXPECT_NEAR(net->GenRecords[0].PG(), reference->GenRecords[0].PG(), 1e-9) << what;
        EXPECT_NEAR(net->GenRecords[0].QG(), reference->GenRecords[0].QG(), 1e-9) << what;

        for (const IsolatedBus& expectedBus : isolated) {
            const Bus& bus = BusByNumber(*net, expectedBus.number);
            const PTIBus& record = RecordOf(*net, expectedBus.number);
            EXPECT_EQ(bus.Type, expectedBus.type) << what;
            EXPECT_EQ(bus.VoltMag, expectedBus.vm) << what;
            EXPECT_EQ(bus.VoltAngle, DegToRad(expectedBus.vaDegrees)) << what;
            EXPECT_EQ(record.VM(), expectedBus.vm) << what;
            EXPECT_EQ(record.VA(), expectedBus.vaDegrees) << what;
            // The branch out of service carries nothing.
            EXPECT_EQ(bus.Flows, std::vector<Complex>(expectedBus.branches.size())) << what;
        }
        // Isolated generators keep their outputs as read, and the totals
        // count them so.
        Complex isolatedGeneration;
        for (std::size_t g = 1; g < gensBefore.size(); ++g) {
            EXPECT_EQ(net->GenRecords[g].PG(), gensBefore[g].PG()) << what;
            EXPECT_EQ(net->GenRecords[g].QG(), gensBefore[g].QG()) << what;
            isolatedGeneration += Complex(gensBefore[g].PG(), gensBefore[g].QG()) / 100.0;
        }
        EXPECT_NEAR(std::abs(net->TotGen - reference->TotGen - isolatedGeneration), 0.0, 1e-9)
            << what;
    }
}

// Bus 2 needs its 80 Mvar load, beyond its unit's 20 Mvar, and a solution
// holds it at that limit. Its only branch then goes out of service: the next
// solution starts it, as every isolated bus, under voltage control at its
// VM, and, out of the solve, it is not held.
TEST(SolverIsolatedBus, ABusHeldAtALimitAndIslandedSinceIsNotHeld)
{
    auto net = Solvable(RawCase({BusLine(1, 3, 0, 0, 1.0), BusLine(2, 2, 0, 80, 1.0)},
                                {GenLine(1, 0, 9999, -9999, 1.0), GenLine(2, 0, 20, -20, 1.0)},
                                {BranchLine(1, 2, 0.01, 0.1)}));
    ASSERT_EQ(net->NewtonRaphson()[0][Flag], 1);
    const Bus& bus = BusByNumber(*net, 2);
    ASSERT_EQ(bus.Type, 5);

    net->BranchRecords[0].SetStatus(0);
    net->GBMade = false;
    EXPECT_NE(net->NewtonRaphson()[0][Flag], 0);
    EXPECT_EQ(bus.Type, 2);
    EXPECT_EQ(bus.VoltMag, RecordOf(*net, 2).VM());
    EXPECT_EQ(net->PVIndx, std::vector<int>{1});
}

// Buses 3 (PQ), 4 (PV) and 5 (type 4, PQ) are isolated; bus 2 is solved.
TEST(SolverIsolatedBus, TheirMismatchesAreZeroAndTheirJacobianRowsAndColumnsUnitVectors)
{
    auto net = NetFromRaw(TwoBusCaseWith({Loaded, Generating, TypeFour}));
    net->ResetTypes();
    net->DelPQ();
    net->MakeJac();
    ASSERT_EQ(net->PQIndx, (std::vector<int>{1, 2, 4}));
    ASSERT_EQ(net->PVIndx, (std::vector<int>{3}));
    const TNT::Matrix<double>& jac = net->GetJac();
    ASSERT_EQ(jac.num_rows(), 7);
    ASSERT_EQ(net->Mismatch.num_rows(), 7);
    // At the flat start the largest mismatch is bus 2's load, not bus 3's.
    EXPECT_NEAR(net->MaxPMis, 0.5, 1e-12);
    const int solved[] = {0, 4}; // P row and Q row of bus 2
    int unit = 0;
    for (int r = 0; r < jac.num_rows(); ++r) {
        if (r == solved[0] || r == solved[1])
            continue;
        ++unit;
        EXPECT_EQ(net->Mismatch[r][0], 0.0) << r;
        for (int c = 0; c < jac.num_cols(); ++c) {
            EXPECT_EQ(jac[r][c], r == c ? 1.0 : 0.0) << r << ", " << c;
            EXPECT_EQ(jac[c][r], r == c ? 1.0 : 0.0) << c << ", " << r;
        }
    }
    EXPECT_EQ(unit, 5);
    EXPECT_NE(jac[solved[0]][solved[0]], 0.0);
}

// A type 4 bus that a branch in service reaches is solved as a load bus.
TEST(SolverIsolatedBus, TypeFourBusInServiceSolvesAsALoadBus)
{
    const auto threeBus = [](int type) {
        return RawCase({BusLine(1, 3), BusLine(2, 1, 50, 20), BusLine(3, type, 10, 5)}, {GenLine(1, 0)},
                       {BranchLine(1, 2, 0.01, 0.1), BranchLine(2, 3, 0.02, 0.2)});
    };
    auto load = Solvable(threeBus(1));
    auto typeFour = Solvable(threeBus(4));
    EXPECT_EQ(load->NewtonRaphson()[0][Flag], 1);
    EXPECT_EQ(typeFour->NewtonRaphson()[0][Flag], 1);
    for (int number : {2, 3}) {
        EXPECT_EQ(BusByNumber(*typeFour, number).VoltMag, BusByNumber(*load, number).VoltMag) << number;
        EXPECT_EQ(BusByNumber(*typeFour, number).VoltAngle, BusByNumber(*load, number).VoltAngle)
            << number;
    }
    EXPECT_LT(BusByNumber(*typeFour, 3).VoltMag, BusByNumber(*typeFour, 2).VoltMag);
}
