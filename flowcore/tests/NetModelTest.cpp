// Net as a whole: construction, defaults, copying and the reading constructors.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

using namespace flowcore_test;

namespace {

// These are the settings that both the default and the reading constructors start with, so
// changing a default changes what every test here expects.
void ExpectDefaultSettings(const Net& net)
{
    EXPECT_EQ(net.GSMaxIter(), 200);
    EXPECT_DOUBLE_EQ(net.GSMaxVmis(), 0.0001);
    EXPECT_DOUBLE_EQ(net.GSOmega(), 0.0);
    EXPECT_EQ(net.NRMaxIter(), 50);
    EXPECT_DOUBLE_EQ(net.NRMaxPMis(), 0.0001);
    EXPECT_DOUBLE_EQ(net.NRMaxQMis(), 0.0001);
    EXPECT_FALSE(net.CostPAvailable());
    EXPECT_FALSE(net.CostQAvailable());
    EXPECT_FALSE(net.CostPDemandAvailable());
    EXPECT_FALSE(net.CostQDemandAvailable());
}

TEST(NetModel, DefaultNetworkIsEmptyWithDefaultsAndZeroedValues)
{
    // An empty network reports the name none, a PBase of zero and a swing index of 0, with no
    // buses and an empty G.
    const Net net;
    EXPECT_EQ(net.NetName(), "none");
    EXPECT_TRUE(net.Buses().empty());
    EXPECT_EQ(net.G().dim1(), 0);
    ExpectDefaultSettings(net);
    EXPECT_EQ(net.PBase(), 0.0);
    EXPECT_EQ(net.Swing(), 0);
    EXPECT_EQ(net.TotGenCharge(), 0.0);
    EXPECT_EQ(net.TotShuntLoad(), std::complex<double>(0.0, 0.0));
}

TEST(NetModel, StreamAndFileNetworksAreNamedAndBuiltWithDefaultSettings)
{
    // A network read from a stream is named unknown, while one read from a file takes its path as
    // its name.
    auto fromStream = ReadNet(TwoBusCase());
    EXPECT_EQ(fromStream->NetName(), "unknown");
    ExpectDefaultSettings(*fromStream);
    EXPECT_EQ(fromStream->G().dim1(), 2);
    EXPECT_EQ(fromStream->Jac().dim1(), 2);
    EXPECT_EQ(fromStream->Com().size(), 10u);
    EXPECT_EQ(fromStream->PBase(), 100.0);

    std::string path = Ieee14Path();
    Net fromFile(path);
    EXPECT_EQ(fromFile.NetName(), path);
    EXPECT_EQ(fromFile.Buses().size(), 14u);
    EXPECT_EQ(fromFile.Gens().size(), 5u);
    EXPECT_EQ(fromFile.Loads().size(), 11u);
    // 13 P rows and 9 Q rows (buses 4, 5, 7, 9 to 14).
    EXPECT_EQ(fromFile.Jac().dim1(), 22);
}

TEST(NetModel, CopiesCarryOnlyNameAndSettings)
{
    auto read = ReadNet(TwoBusCase());
    read->NRMaxIter() = 7;
    read->GSOmega() = 0.5;
    read->CostPAvailable() = true;

    // The copy takes the name and changed settings but no buses, so its G is empty.
    const Net copy(*read);
    EXPECT_EQ(copy.NetName(), "unknown");
    EXPECT_EQ(copy.NRMaxIter(), 7);
    EXPECT_DOUBLE_EQ(copy.GSOmega(), 0.5);
    EXPECT_TRUE(copy.CostPAvailable());
    EXPECT_TRUE(copy.Buses().empty());
    EXPECT_EQ(copy.G().dim1(), 0);

    // Assignment keeps the target's own network data.
    auto target = ReadIeee14();
    *target = *read;
    EXPECT_EQ(target->NetName(), "unknown");
    EXPECT_EQ(target->NRMaxIter(), 7);
    EXPECT_EQ(target->Buses().size(), 14u);
}

TEST(NetModel, UnopenableFileIsReportedAndLeavesNoBuses)
{
    // The error must name this path, so a missing file can be told apart in the output.
    std::string path = "/nonexistent/case.raw";
    testing::internal::CaptureStderr();
    Net net(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos);
    EXPECT_EQ(net.NetName(), path);
    EXPECT_TRUE(net.Buses().empty());
    // A host solving it sees the power flow fail (NetWithoutBusesTest.cpp).
    testing::internal::CaptureStderr();
    // With no buses, NewtonRaphson returns NRMaxIter as if every iteration were spent, and sets
    // NRFailed rather than NRConverged.
    EXPECT_EQ(net.NewtonRaphson(), net.NRMaxIter());
    // The solver's messages are drained but not checked.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(net.NRFailed());
    EXPECT_FALSE(net.NRConverged());
}

TEST(NetModel, NetErrorPrintsTheMessageOnlyAndReturnsTrue)
{
    testing::internal::CaptureStderr();
    // Neither the file name nor the line is printed, only the message and a newline.
    EXPECT_TRUE(NetError("file.cpp", 12, "message text"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "message text\n");
}

}  // namespace
