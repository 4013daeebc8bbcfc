// What a power flow gives each unit of a bus: the cases of
// GenerationShareCases.h, solved in the console's network model. The
// records are what reports, saves and exports write.

#include "GenerationShareCases.h"
#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

using namespace solvertest;
using Complex = std::complex<double>;

namespace {

PTIGenerator& UnitRecord(Net& net, int bus, const std::string& id)
{
    for (PTIGenerator& gen : net.GenRecords)
        if (gen.I() == bus && gen.ID() == id)
            return gen;
    throw std::runtime_error("no unit " + id + " at bus " + std::to_string(bus));
}

// The IEEE 14 network of c, the infinite limits set by the host after the
// read.
std::unique_ptr<Net> CaseNet(const GenerationShareCase& c)
{
    auto net = NetFromRaw(Ieee14WithUnits(Ieee14Text(), c));
    EXPECT_TRUE(net->Valid) << c.what;
    for (const ShareUnit& unit : c.units) {
        PTIGenerator& record = UnitRecord(*net, c.bus, unit.id);
        for (auto [limit, field] : {std::pair{unit.pt, &record.PT()}, std::pair{unit.pb, &record.PB()},
                                    std::pair{unit.qt, &record.QT()}, std::pair{unit.qb, &record.QB()}})
            if (std::isinf(limit))
                *field = limit;  // as a host sets it
    }
    net->NRMaxPMis = net->NRMaxQMis = 1e-10;
    return net;
}

// Solves net; true when it ends within the tolerances (a solved network
// within them at the start runs no iteration: flag -1).
bool Solved(Net& net)
{
    const TNT::Matrix<double> result = net.NewtonRaphson();
    return result[0][0] != 0 && result[0][1] <= 1e-10 && result[0][2] <= 1e-10;
}

// What a solution writes into the records: every unit's MW and Mvar and
// every bus's voltage.
std::vector<double> SolvedRecords(Net& net)
{
    std::vector<double> records;
    for (PTIGenerator& gen : net.GenRecords)
        records.insert(records.end(), {gen.PG(), gen.QG()});
    for (PTIBus& bus : net.BusRecords)
        records.insert(records.end(), {bus.VM(), bus.VA()});
    return records;
}

}  // namespace

TEST(SolverGenerationShares, EveryUnitRecordIsFiniteAndTheUnitsAddUpToTheirBus)
{
    for (const GenerationShareCase& c : GenerationShareCases()) {
        const std::unique_ptr<Net> net = CaseNet(c);
        const TNT::Matrix<double> result = net->NewtonRaphson();
        ASSERT_EQ(result[0][0], 1) << c.what;
        ASSERT_LE(result[0][1], 1e-10) << c.what;
        ASSERT_LE(result[0][2], 1e-10) << c.what;

        Complex sum;
        for (const ShareUnit& unit : c.units) {
            const PTIGenerator& record = UnitRecord(*net, c.bus, unit.id);
            const std::string what = std::string(c.what) + ", unit " + unit.id;
            EXPECT_TRUE(std::isfinite(record.PG()) && std::isfinite(record.QG())) << what;
            ExpectOutput(record.PG(), unit.p, c.tolerance, what + " MW");
            ExpectOutput(record.QG(), unit.q, c.tolerance, what + " Mvar");
            sum += Complex(record.PG(), record.QG());
        }
        const Complex total = BusByNumber(*net, c.bus).GenSum * net->PBase;
        EXPECT_NEAR(sum.real(), total.real(), SumTolerance(total.real())) << c.what;
        EXPECT_NEAR(sum.imag(), total.imag(), SumTolerance(total.imag())) << c.what;
    }
}

// The second and the tenth solution of a solved, unchanged network leave
// every record as the first did, bit for bit.
TEST(SolverGenerationShares, AResolveOfASolvedNetworkKeepsEveryRecord)
{
    for (const GenerationShareCase& c : GenerationShareCases()) {
        const std::unique_ptr<Net> net = CaseNet(c);
        ASSERT_TRUE(Solved(*net)) << c.what;
        const std::vector<double> first = SolvedRecords(*net);
        for (int run = 2; run <= 10; ++run) {
            ASSERT_TRUE(Solved(*net)) << c.what << ", run " << run;
            if (run == 2 || run == 10) {
                EXPECT_EQ(SolvedRecords(*net), first) << c.what << ", run " << run;
            }
        }
    }
}
