// Branch flows from the pi model: hand-calculated flows, bus balances and
// losses of a case with line charging, a tapped transformer with charging
// and two capacitors at one bus.
#include <gtest/gtest.h>

#include <complex>
#include <sstream>
#include <string>

#include "Net.h"
#include "PiModelCase.h"
#include "SolverTestSupport.h"

using namespace solvertest;

namespace {

using Complex = std::complex<double>;

std::unique_ptr<Net> Solved(const std::string& file)
{
    auto net = std::make_unique<Net>(TestDataFile(file));
    net->NRMaxPMis = 1e-12;
    net->NRMaxQMis = 1e-12;
    EXPECT_EQ(net->NewtonRaphson()[0][0], 1);
    return net;
}

std::unique_ptr<Net> SolvedPiCase()
{
    return Solved(pimodel::RawFile);
}

// The flow (MW, Mvar) leaving bus `at` into the branch between from and to.
Complex FlowAt(Net& net, int at, int from, int to)
{
    const Bus& bus = BusByNumber(net, at);
    for (std::size_t j = 0; j < bus.Branches.size(); ++j) {
        const Branch* branch = bus.Branches[j];
        if (branch->GetFromBus() == from && branch->GetToBus() == to)
            return bus.Flows.at(j) * net.PBase;
    }
    ADD_FAILURE() << "no branch " << from << " - " << to << " at bus " << at;
    return 0.0;
}

void ExpectNear(Complex actual, double p, double q, const std::string& what)
{
    EXPECT_NEAR(actual.real(), p, pimodel::Tolerance) << what;
    EXPECT_NEAR(actual.imag(), q, pimodel::Tolerance) << what;
}

TEST(SolverLineFlows, PiModelFlowsMatchTheHandCalculation)
{
    auto net = SolvedPiCase();
    for (const pimodel::BusVoltage& v : pimodel::Voltages) {
        const Bus& bus = BusByNumber(*net, v.Bus);
        EXPECT_NEAR(bus.VoltMag, v.Magnitude, 1e-8) << v.Bus;
        EXPECT_NEAR(RadToDeg(bus.VoltAngle), v.AngleDegrees, 1e-8) << v.Bus;
    }
    for (const pimodel::BranchFlow& f : pimodel::Flows) {
        const std::string what = std::to_string(f.From) + " - " + std::to_string(f.To);
        ExpectNear(FlowAt(*net, f.From, f.From, f.To), f.FromP, f.FromQ, what + " from end");
        ExpectNear(FlowAt(*net, f.To, f.From, f.To), f.ToP, f.ToQ, what + " to end");
    }
    ExpectNear(BusByNumber(*net, 1).GenSum * net->PBase, pimodel::SwingP, pimodel::SwingQ, "swing");
    ExpectNear(net->TotalLoss * net->PBase, pimodel::LossP, pimodel::LossQ, "losses");
    EXPECT_NEAR((net->TotGen - net->TotLoad).real(), net->TotalLoss.real(), 1e-12);
}

// What leaves a bus into its branches is what it injects into the network
// through Y less what its shunts take, |V|^2 conj(Y shunt): the flows and
// Y are one model. Solved, that is its generation less its load and its
// shunts' consumption; every switched shunt of a bus counts. branch-kinds.raw
// holds end shunts, a tapped transformer with charging, phase shifters of
// RATIO 0 and with a tap, a circuit out of service, a bus shunt and two
// switched shunts at bus 3.
TEST(SolverLineFlows, EveryBusBalances)
{
    struct Case {
        const char* file;
        int busWithTwoShunts;
    };
    for (const Case& c : {Case{pimodel::RawFile, 2}, Case{"branch-kinds.raw", 3}}) {
        const char* file = c.file;
        auto net = Solved(file);
        for (int i = 0; i < static_cast<int>(net->Buses.size()); ++i) {
            Bus* bus = net->Buses[i];
            Complex shunt = bus->GetShunt();
            for (const SwitchedShunt* s : bus->Shunts)
                shunt += Complex(0.0, s->GetSusceptance(net->PBase));
            Complex leaving = 0.0;
            for (const Complex& s : bus->Flows)
                leaving += s;
            const Complex consumed = bus->VoltMag * bus->VoltMag * std::conj(shunt);
            EXPECT_NEAR(std::abs(leaving + consumed - net->NetInj(i)), 0.0, 1e-12) << file << " " << bus->GetNumber();
            const Complex balance = bus->GenSum - bus->LoadSum - consumed;
            EXPECT_NEAR(std::abs(leaving - balance), 0.0, 1e-10) << file << " " << bus->GetNumber();
        }
        EXPECT_EQ(BusByNumber(*net, c.busWithTwoShunts).Shunts.size(), 2u) << file;
    }
}

// The flows an established tool gives for the IEEE 14-bus case, among them
// every kind the series-only formula got wrong: transformers and lines with
// charging (MW and Mvar leaving the first bus).
TEST(SolverLineFlows, Ieee14FlowsMatchAnEstablishedTool)
{
    auto net = Solved("ieee14.raw");
    struct Flow {
        int at, from, to;
        double p, q;
    };
    for (const Flow& f : {Flow{1, 1, 2, 156.88, -20.40}, Flow{4, 4, 7, 28.07, -9.68},
                          Flow{5, 5, 6, 44.09, 12.47}, Flow{5, 1, 5, -72.75, 2.23}}) {
        const Complex flow = FlowAt(*net, f.at, f.from, f.to);
        EXPECT_NEAR(flow.real(), f.p, 0.006) << f.from << " - " << f.to << " at " << f.at;
        EXPECT_NEAR(flow.imag(), f.q, 0.006) << f.from << " - " << f.to << " at " << f.at;
    }
    EXPECT_NEAR(net->TotalLoss.real() * net->PBase, 13.393, 0.0006);
    EXPECT_NEAR(net->TotalLoss.imag() * net->PBase, 54.54, 0.006);
}

TEST(SolverLineFlows, ReportShowsThePiModelFlowsAndSeriesLosses)
{
    auto net = SolvedPiCase();
    std::ostringstream os;
    net->PrintFlows(os);
    const std::string report = os.str();
    for (const char* line : {
             "     3   1.00551  -2.37086     60.00      4.00      0.00      0.00 \n"
             "     1    -43.43     -6.52 \n"
             "     2    -16.57      2.52 \n",
             "     2   1.02270  -1.60708     30.00     10.00      0.00      0.00 \n"
             "     1    -46.58     12.01 \n"
             "     3     16.58     -6.32 \n",
             "Total I2R Mw losses    =     0.613\n"
             "Total I2X Mvar losses  =     3.466\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

} // namespace
