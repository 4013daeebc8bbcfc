// A network without buses, as a raw case that could not be opened or was
// refused leaves it: every study runs nothing, says why and fails as it does.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace flowcore_test;

namespace {

struct Source {
    const char* what;
    std::function<std::unique_ptr<Net>()> make;
};

std::unique_ptr<Net> Quietly(const std::function<std::unique_ptr<Net>()>& make)
{
    testing::internal::CaptureStderr();
    std::unique_ptr<Net> net = make();
    testing::internal::GetCapturedStderr();
    return net;
}

const std::vector<Source>& Sources()
{
    static const std::vector<Source> sources = {
        {"missing file",
         [] {
             std::string path = "/nonexistent/case.raw";
             return Quietly([&path] { return std::make_unique<Net>(path); });
         }},
        {"case without swing bus",
         [] {
             RawCase c;
             c.buses = {BusLine(1, 1), BusLine(2, 2)};
             c.branches = {BranchLine(1, 2, 0.01, 0.1)};
             return Quietly([&c] { return ReadNet(c); });
         }},
        {"case with a malformed record",
         [] {
             RawCase c = TwoBusCase();
             c.buses[1] = "2,1,50";
             return Quietly([&c] { return ReadNet(c); });
         }},
        {"empty network", [] { return std::make_unique<Net>(); }},
    };
    return sources;
}

// A study and whether its results show the failure it reports (beside the message).
struct Study {
    std::string name;
    std::function<bool(Net&)> failed;
};

TEST(NetWithoutBuses, EveryStudySaysWhyAndFails)
{
    const std::vector<Study> studies = {
        {"NewtonRaphson",
         [](Net& net) { return net.NewtonRaphson() == net.NRMaxIter() && net.NRFailed() && !net.NRConverged(); }},
        {"GaussSeidel", [](Net& net) { return net.GaussSeidel() == net.GSMaxIter(); }},
        {"Df", [](Net& net) { return !net.Df() && net.DF().dim1() == 0; }},
        {"DCFlow", [](Net& net) { return !net.DCFlow() && net.DCFLOW().dim1() == 0 && net.DF().dim1() == 0; }},
        {"MakeSens", [](Net& net) { return !net.MakeSens() && net.DPgDT().dim1() == 0 && net.DQlDVl().dim1() == 0; }},
        {"DCOPF", [](Net& net) { return net.DCOPF() == -1.0; }},
        {"DCOPFFlexD", [](Net& net) { return net.DCOPFFlexD() == -1.0; }},
        {"DCOPFFlexGD", [](Net& net) { return net.DCOPFFlexGD() == -1.0; }},
        {"ED", [](Net& net) { net.ED(); return true; }},
        {"LMPG", [](Net& net) { return net.LMPG(1, 2, 1.0).dim1() == 0; }},
        {"LMPD", [](Net& net) { return net.LMPD(1, 2, 1.0).dim1() == 0; }},
        {"LMPGD", [](Net& net) { return net.LMPGD(1, 2, 1.0).dim1() == 0; }},
        {"LineFlows", [](Net& net) { return !net.LineFlows(); }},
        {"PrintFlows",
         [](Net& net) {
             std::ostringstream report;
             return !net.PrintFlows(report) && report.str().empty();
         }},
    };
    for (const Source& source : Sources()) {
        const std::unique_ptr<Net> net = source.make();
        ASSERT_TRUE(net->Buses().empty()) << source.what;
        for (const Study& study : studies) {
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            const bool failed = study.failed(*net);
            const std::string err = testing::internal::GetCapturedStderr();
            testing::internal::GetCapturedStdout();
            EXPECT_TRUE(failed) << source.what << ": " << study.name;
            // The reason comes first, once; an optimal power flow's own line follows.
            const std::string reason = study.name + " not run: the network has no buses.\n";
            EXPECT_EQ(err.rfind(reason, 0), 0u) << source.what << ": " << err;
            EXPECT_EQ(err.find(reason, 1), std::string::npos) << source.what << ": " << err;
        }
    }
}

// A host that solves the case it was given and exits with whether the power
// flow converged exits 1 for a file it could not read or a case refused.
TEST(NetWithoutBuses, AHostSolvingItSeesTheRunFail)
{
    for (const Source& source : Sources()) {
        const std::unique_ptr<Net> net = source.make();
        testing::internal::CaptureStderr();
        const int iterations = net->NewtonRaphson();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "NewtonRaphson not run: the network has no buses.\n")
            << source.what;
        EXPECT_EQ(iterations, net->NRMaxIter()) << source.what;
        EXPECT_EQ(net->GetVolt(14), std::complex<double>(-1.0, 0.0)) << source.what;
        const int status = net->NRConverged() ? 0 : 1;
        EXPECT_EQ(status, 1) << source.what;
    }
}

}  // namespace
