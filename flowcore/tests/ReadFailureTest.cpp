// Files whose read fails part way, as on a failing disk: a raw case is
// refused with the system's reason and leaves the network without buses, a
// cost file changes nothing, and the host goes on.
#include "FailingStream.h"
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <rawcase/PTIError.h>

using namespace flowcore_test;

namespace {

std::string CannotRead(const std::string& name, long line)
{
    return "File: " + name + " line: " + std::to_string(line) + " Cannot read the case: " + FailingStreamReason();
}

// At any byte, also after the last line: the case is refused at the line the
// failure cut, nothing of it stays to print, and a case read next gives the
// figures it gives on its own.
TEST(ReadFailure, ACaseWhoseReadFailsIsRefusedAndTheHostGoesOn)
{
    const auto solved = [] {
        auto net = ReadNet(TwoBusCase());
        net->NewtonRaphson();
        std::ostringstream report;
        net->PrintFlows(report);
        return report.str();
    };
    const std::string alone = solved();
    const std::string text = TwoBusCase().Text();
    for (std::size_t failAt = 0; failAt <= text.size(); ++failAt) {
        const long line = std::count(text.begin(), text.begin() + failAt, '\n') + 1;
        FailingStream in(text, failAt);
        testing::internal::CaptureStderr();
        Net net(in);
        net.NewtonRaphson();
        ASSERT_EQ(testing::internal::GetCapturedStderr(),
                  CannotRead("(stream)", line) + "\nNewtonRaphson not run: the network has no buses.\n")
            << failAt;
        EXPECT_TRUE(net.Buses().empty()) << failAt;
        EXPECT_TRUE(net.NRFailed()) << failAt;
        std::ostringstream raw;
        net.PrintRaw(raw);
        EXPECT_EQ(raw.str(), std::string(10, '\n')) << failAt;
        EXPECT_EQ(CurrentPTIErrorPolicy(), PTIErrorPolicy::Exit) << failAt;
    }
    EXPECT_EQ(solved(), alone);
}

// A host that asked for record errors as exceptions gets the read failure
// as one.
TEST(ReadFailure, AHostThatSetTheThrowPolicyGetsTheFailureAsARecordError)
{
    const std::string text = TwoBusCase().Text();
    const PTIErrorPolicyScope policy(PTIErrorPolicy::Throw);
    FailingStream in(text, text.find("0 / END OF BUS DATA"));
    try {
        Net net(in);
        ADD_FAILURE() << "read without an error";
    } catch (const PTIRecordError& error) {
        EXPECT_EQ(std::string(error.what()), CannotRead("(stream)", 6));
    }
}

// The system's regular file whose read fails, named as the case.
TEST(ReadFailure, ARegularFileThatFailsToReadIsRefusedWithTheReason)
{
    std::string path = RegularFileThatFailsToRead();
    if (path.empty())
        GTEST_SKIP() << "no regular file here fails to read";
    testing::internal::CaptureStderr();
    Net net(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), CannotRead(path, 1) + "\n");
    EXPECT_TRUE(net.Buses().empty());
}

// A supply or demand file whose read fails gives no curve, not even from the
// whole lines before the failure, and the supply file sets no CostPAvailable.
TEST(ReadFailure, ACostFileWhoseReadFailsChangesNothing)
{
    RawCase c = TwoBusCase();
    auto net = ReadNet(c);
    const CostCurve gen = net->Buses()[0].GenPtrs[0]->Cost;
    const CostCurve load = net->Buses()[1].LoadPtrs[0]->Cost;
    const std::string supply = "1,'1 ',0,100,0,20,0.01\n1,'1 ',0,100,5\n";
    const std::string demand = "2,'TWO',0,60,9\n";
    FailingStream supplyIn(supply, supply.size() - 2);
    FailingStream demandIn(demand, 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(net->ReadSupply(supplyIn));
    EXPECT_FALSE(net->ReadDemand(demandIn));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              " Supply file not used: cannot read line 2: " + FailingStreamReason() + ".\n"
              " Demand file not used: cannot read line 1: " + FailingStreamReason() + ".\n");
    EXPECT_EQ(net->Buses()[0].GenPtrs[0]->Cost.Coefficients, gen.Coefficients);
    EXPECT_EQ(net->Buses()[1].LoadPtrs[0]->Cost.Coefficients, load.Coefficients);
    EXPECT_FALSE(net->CostPAvailable());
}

}  // namespace
