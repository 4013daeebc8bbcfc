// Branch flows from the same pi model as the admittance matrix: the
// hand-calculated three-bus case, bus balances on cases with every kind of
// branch, and the IEEE 14-bus flows of an established tool.
#include "FlowcoreTestCases.h"
#include "PiModelCase.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

std::unique_ptr<Net> Solved(std::unique_ptr<Net> net)
{
    net->NRMaxPMis() = net->NRMaxQMis() = 1e-12;
    EXPECT_LT(net->NewtonRaphson(), net->NRMaxIter());
    return net;
}

std::unique_ptr<Net> SolvedFile(const std::string& name)
{
    std::string path = TestDataFile(name);
    return Solved(std::make_unique<Net>(path));
}

// The flow (MW, Mvar) leaving bus `at` into the branch from -> to.
Complex FlowAt(const Net& net, int at, int from, int to)
{
    const int index = net.Glob2IntBNum().at(at);
    const Bus& bus = net.Buses()[index];
    for (std::size_t j = 0; j < bus.BranchPtrs.size(); ++j) {
        const Branch* branch = bus.BranchPtrs[j];
        if (std::abs(branch->I()) == from && std::abs(branch->J()) == to)
            return bus.Flows.at(j) * net.PBase();
    }
    ADD_FAILURE() << "no branch " << from << " - " << to << " at bus " << at;
    return 0.0;
}

void ExpectNear(Complex actual, double p, double q, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.real(), p, tolerance) << what;
    EXPECT_NEAR(actual.imag(), q, tolerance) << what;
}

TEST(PiModelFlows, ThreeBusFlowsMatchTheHandCalculation)
{
    auto net = SolvedFile(pimodel::RawFile);
    for (const pimodel::BusVoltage& v : pimodel::Voltages) {
        const Complex V = net->GetVolt(v.Bus);
        EXPECT_NEAR(V.real(), v.Magnitude, 1e-8) << v.Bus;
        EXPECT_NEAR(RadToDeg(V.imag()), v.AngleDegrees, 1e-8) << v.Bus;
    }
    for (const pimodel::BranchFlow& f : pimodel::Flows) {
        const std::string what = std::to_string(f.From) + " - " + std::to_string(f.To);
        ExpectNear(FlowAt(*net, f.From, f.From, f.To), f.FromP, f.FromQ, pimodel::Tolerance, what + " from end");
        ExpectNear(FlowAt(*net, f.To, f.From, f.To), f.ToP, f.ToQ, pimodel::Tolerance, what + " to end");
    }
    ExpectNear(net->Buses()[0].GenSum * net->PBase(), pimodel::SwingP, pimodel::SwingQ, pimodel::Tolerance, "swing");
    ExpectNear(net->TotalLoss() * net->PBase(), pimodel::LossP, pimodel::LossQ, pimodel::Tolerance, "losses");
}

// Each bus sends into its branches what it injects into the network through
// Y, less what its shunts take: the flows and G + jB are one model. Solved,
// that is its generation less its load and its shunts' consumption; every
// switched shunt of a bus counts. branch-kinds.raw holds end shunts, a
// tapped transformer with charging, phase shifters of RATIO 0 and with a
// tap, a circuit out of service, a bus shunt and two switched shunts at bus 3.
TEST(PiModelFlows, EveryBusBalances)
{
    struct Case {
        const char* file;
        int busWithTwoShunts;
    };
    for (const Case& c : {Case{pimodel::RawFile, 2}, Case{"branch-kinds.raw", 3}}) {
        auto net = SolvedFile(c.file);
        for (int i = 0; i < static_cast<int>(net->Buses().size()); ++i) {
            Bus& bus = net->Buses()[i];
            double switched = 0.0;
            for (const PTISwitchedShunt* s : bus.ShuntPtrs)
                switched += s->BINIT();
            const Complex shunt = Complex(bus.GL(), bus.BL() + switched) / net->PBase();
            Complex leaving = 0.0;
            for (const Complex& s : bus.Flows)
                leaving += s;
            const Complex consumed = bus.V.real() * bus.V.real() * std::conj(shunt);
            EXPECT_NEAR(std::abs(leaving + consumed - net->NetInj(i)), 0.0, 1e-12) << c.file << " " << bus.I();
            const Complex balance = bus.GenSum - bus.SumLoads() - consumed;
            EXPECT_NEAR(std::abs(leaving - balance), 0.0, 1e-10) << c.file << " " << bus.I();
        }
        EXPECT_EQ(net->Buses()[net->Glob2IntBNum().at(c.busWithTwoShunts)].ShuntPtrs.size(), 2u) << c.file;
    }
}

// The flows an established tool gives for the IEEE 14-bus case, among them
// every kind the series-only formula got wrong: transformers and lines with
// charging (MW and Mvar leaving the first bus).
TEST(PiModelFlows, Ieee14FlowsMatchAnEstablishedTool)
{
    auto net = Solved(ReadIeee14());
    struct Flow {
        int at, from, to;
        double p, q;
    };
    for (const Flow& f : {Flow{1, 1, 2, 156.88, -20.40}, Flow{4, 4, 7, 28.07, -9.68},
                          Flow{5, 5, 6, 44.09, 12.47}, Flow{5, 1, 5, -72.75, 2.23}})
        ExpectNear(FlowAt(*net, f.at, f.from, f.to), f.p, f.q, 0.006,
                   std::to_string(f.from) + " - " + std::to_string(f.to) + " at " + std::to_string(f.at));
    ExpectNear(net->TotalLoss() * net->PBase(), 13.393, 54.54, 0.006, "losses");
}

}  // namespace
