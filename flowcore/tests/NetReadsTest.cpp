// The result accessors only read: between two solutions they leave the
// network, and so the second solution, bit for bit as without them.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace flowcore_test;

namespace {

using Complex = std::complex<double>;

// The raw case printed, then every working value a solution reads or writes.
std::string State(Net& net)
{
    std::ostringstream out;
    net.PrintRaw(out);
    out << std::hexfloat;
    for (const Bus& bus : net.Buses()) {
        out << bus.I() << ' ' << bus.Type << ' ' << bus.V << ' ' << bus.Inj << ' ' << bus.GenSum << ' '
            << bus.LoadP;
        for (const Complex& flow : bus.Flows)
            out << ' ' << flow;
        out << '\n';
    }
    for (const Generator& gen : net.Gens())
        out << gen.I() << gen.ID() << ' ' << gen.Output << '\n';
    for (const Load& load : net.Loads())
        out << load.I() << load.ID() << ' ' << load.SP << '\n';
    out << net.TotLoad() << '\n';
    return out.str();
}

}  // namespace

// IEEE 14: every voltage, load and generator read, the cost and the report,
// between two solutions.
TEST(NetReads, BetweenTwoSolutionsChangeNothing)
{
    auto read = ReadIeee14();
    auto unread = ReadIeee14();
    for (Net* net : {read.get(), unread.get()}) {
        net->NRMaxPMis() = net->NRMaxQMis() = 1e-8;
        net->NewtonRaphson();
    }
    for (const Bus& bus : read->Buses())
        read->GetVolt(bus.I());
    for (const Load& load : read->Loads())
        read->GetLoad(load.I(), load.ID());
    for (const Generator& gen : read->Gens())
        read->GetGen(gen.I(), gen.ID());
    read->ProdCost();
    std::ostringstream report;
    read->PrintFlows(report);
    EXPECT_EQ(State(*read), State(*unread));

    read->NewtonRaphson();
    unread->NewtonRaphson();
    EXPECT_EQ(State(*read), State(*unread));
}
