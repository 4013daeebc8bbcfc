#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <regex>

#include <rawcase/PTICaseBase.h>

#include "Net.h"
#include "NetSettings.h"

#include "ModelTestSupport.h"

using namespace modeltest;

namespace {

PTIBus Bus(int number, int type)
{
    PTIBus bus;
    bus.I() = number;
    bus.IDE() = type;
    return bus;
}

PTILoad Load(int bus, const std::string& id, double pl)
{
    PTILoad load;
    load.I() = bus;
    load.ID() = id;
    load.PL() = pl;
    return load;
}

PTIBranch Line(int from, int to, const std::string& ckt)
{
    PTIBranch branch;
    branch.I() = from;
    branch.J() = to;
    branch.CKT() = ckt;
    branch.R() = 0.0;
    branch.X() = 0.1;
    return branch;
}

// The records of a small drawing, owned by the test as the items own theirs.
struct Drawing {
    PTIBus b1 = Bus(1, 1), b2 = Bus(2, 3), b3 = Bus(3, 2);
    PTILoad l1 = Load(1, "'1 '", 10), l2 = Load(1, "'2 '", 5);
    PTIGenerator g3;
    PTIBranch line = Line(1, 2, "'1 '");
    PTITransformer transformer;
    PTISwitchedShunt shunt;

    Drawing()
    {
        g3.I() = 3;
        g3.PG() = 20;
        transformer.BranchPart() = Line(2, 3, "'1 '");
        transformer.AdjustmentPart().ICONT() = 2;
        shunt.I() = 3;
        shunt.BINIT() = 50;
    }

    bool build(Net& net, double base = 100.0)
    {
        return net.ReadPTI({&b1, &b2, &b3}, {&l1, &l2}, {&g3}, {&line}, {&transformer}, {&shunt},
                           base);
    }
};

} // namespace

TEST(NetEditorBuildTest, BuildsOnTheGivenRecords)
{
    ConsoleCapture console;
    Drawing d;
    Net net;
    EXPECT_TRUE(d.build(net, 50.0));
    EXPECT_EQ(console.text(), "");
    EXPECT_TRUE(net.Valid && net.Loaded && net.GBMade);
    EXPECT_EQ(net.PBase, 50.0);
    EXPECT_TRUE(net.NetName.empty());
    ASSERT_EQ(net.Buses.size(), 3u);
    EXPECT_EQ(net.Buses[0], &d.b2);
    EXPECT_EQ(net.Buses[1], &d.b1);
    EXPECT_EQ(net.Buses[2], &d.b3);
    EXPECT_EQ(d.b1.BaseMVA, 50.0);

    // Two loads at one bus, both attached and summed.
    ASSERT_EQ(d.b1.Loads.size(), 2u);
    EXPECT_DOUBLE_EQ(d.b1.LoadSum.real(), 0.3);
    EXPECT_EQ(d.b3.Gens.size(), 1u);
    EXPECT_EQ(d.g3.BusIndex, 2);
    EXPECT_EQ(net.BranchMap.at({{0, 2}, "'1 '"}), &d.transformer);
    EXPECT_EQ(d.transformer.FromIndex, 0);
    EXPECT_EQ(d.transformer.ToIndex, 2);
    ASSERT_EQ(net.ShuntMap.count(2), 1u);
    EXPECT_EQ(net.ShuntMap.find(2)->second, &d.shunt);
    EXPECT_DOUBLE_EQ(d.shunt.Susceptance, 1.0);
    EXPECT_TRUE(net.BusRecords.empty());
    EXPECT_TRUE(net.Transformers.empty());
}

TEST(NetEditorBuildTest, TitleLinesAndSettings)
{
    const NetSettings saved = GlobalNetSettings;
    GlobalNetSettings.MVABase = 100.0;
    GlobalNetSettings.NRMaxIter = 9;
    Drawing d;
    Net net;
    d.build(net, 250.0);
    GlobalNetSettings = saved;
    ASSERT_EQ(net.Com.size(), 3u);
    EXPECT_TRUE(std::regex_match(
        net.Com[0], std::regex("0\t250/\t[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}\t[0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2} (am|pm)")))
        << net.Com[0];
    EXPECT_EQ(net.Com[1], "KAVRIN generated");
    EXPECT_EQ(net.Com[2], " ");
    EXPECT_EQ(net.NRMaxIter, 9);

    // The title names every digit of a base that Preferences allow, so that
    // the exported case reads back on the drawing's base.
    for (const double base : {1.0, 16.67, 100.0, 1234.567, 10000.0}) {
        Net built;
        d.build(built, base);
        ASSERT_FALSE(built.Com.empty());
        const PTISystemBase read = PTICaseBase(built.Com[0]);
        EXPECT_EQ(read.value, base) << built.Com[0];
        EXPECT_EQ(read.problem, "") << built.Com[0];
    }
    Net fractional;
    d.build(fractional, 1234.567);
    EXPECT_EQ(fractional.Com[0].substr(0, 11), "0\t1234.567/") << fractional.Com[0];
}

TEST(NetEditorBuildTest, RebuildReplacesTheTopology)
{
    Drawing d;
    Net net;
    d.build(net);
    d.build(net);
    EXPECT_EQ(d.b1.Loads.size(), 2u);
    EXPECT_EQ(d.b1.Branches.size(), 1u);
    EXPECT_EQ(net.BranchMap.size(), 2u);
    EXPECT_EQ(net.Com.size(), 3u);
}

// The editor rebuilds on records it may have changed since the last build:
// the admittance matrix follows the records, however the buses are ordered now.
TEST(NetEditorBuildTest, RebuildFormsTheAdmittanceAnew)
{
    Drawing d;
    Net net;
    d.build(net);
    d.line.X() = 0.2;
    d.shunt.BINIT() = 100;
    d.b1.IDE() = 3;  // the swing bus moves from bus 2 to bus 1
    d.b2.IDE() = 1;
    d.build(net);
    ASSERT_EQ(net.Buses[0], &d.b1);
    EXPECT_EQ(net.Y.At(d.b1.Index, d.b2.Index), std::complex<double>(0.0, 5.0));
    EXPECT_DOUBLE_EQ(d.shunt.Susceptance, 1.0);

    Net fresh;
    d.build(fresh);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(net.Y.At(i, k), fresh.Y.At(i, k)) << i << ", " << k;
}

TEST(NetEditorBuildTest, ReportsAndLeavesOut)
{
    ConsoleCapture console;
    Drawing d;
    d.transformer.BranchPart() = d.line;  // the plain branch's key
    d.l2.I() = 42;
    Net net;
    d.build(net);
    EXPECT_EQ(console.text(), "Unknown bus number 42 in load data\nDuplicate transformer data\n");
    EXPECT_EQ(d.b1.Loads.size(), 1u);
    EXPECT_EQ(net.BranchMap.size(), 1u);
    EXPECT_EQ(net.BranchMap.begin()->second, &d.line);
}

TEST(NetEditorBuildTest, EmptyDrawingAndBadBase)
{
    {
        ConsoleCapture console;
        Net net;
        EXPECT_TRUE(net.ReadPTI({}, {}, {}, {}, {}, {}, 100.0));
        EXPECT_EQ(console.text(), "No swing bus found\n");
        EXPECT_TRUE(net.Valid);
        EXPECT_TRUE(net.Buses.empty());
    }
    // The base comes from Preferences, not from a line 1: the messages quote
    // no field.
    const struct {
        double base;
        const char* message;
    } bad[] = {
        {0.0, "System MVA base must be greater than 0"},
        {-100.0, "System MVA base must be greater than 0"},
        {std::nan(""), "System MVA base is not a number"},
        {HUGE_VAL, "System MVA base is not a finite number"},
        {1e-320, "System MVA base is too small: its reciprocal is not finite"},
    };
    for (const auto& b : bad) {
        ConsoleCapture console;
        Drawing d;
        Net net;
        d.build(net);
        ASSERT_TRUE(net.Valid);
        EXPECT_FALSE(d.build(net, b.base));
        EXPECT_EQ(console.text(), "");
        EXPECT_EQ(net.ErrorMessage, b.message);
        EXPECT_FALSE(net.Valid);
        EXPECT_TRUE(net.Buses.empty());
    }
}

// A record that its reader would refuse in a raw case (a document may hold
// one) refuses the build with the reader's own text, so that the network is
// neither solved nor written; each such record is named, the first in
// ErrorMessage, the others on the console.
TEST(NetEditorBuildTest, ARecordItsReaderRefusesRefusesTheBuild)
{
    const struct {
        const char* what;
        void (*edit)(Drawing&);
        std::string refusal; // the whole text, or its start before the quoted line
    } cases[] = {
        {"bus type 9", [](Drawing& d) { d.b3.IDE() = 9; }, "Unknown bus type 9 of bus 3 (types are 1 to 4)"},
        {"bus 0", [](Drawing& d) { d.b1.I() = 0; }, "Error parsing bus data: invalid bus number in \"         0,1,"},
        {"bus -5", [](Drawing& d) { d.b1.I() = -5; }, "Error parsing bus data: invalid bus number in \"        -5,1,"},
        {"bus voltage", [](Drawing& d) { d.b1.VM() = std::nan(""); },
         "Error parsing bus data: VM is not a finite number in \"         1,1,"},
        {"generator", [](Drawing& d) { d.g3.IREG() = -2; }, "Invalid bus number: -2"},
        {"branch", [](Drawing& d) { d.line.RATIO() = -1.0; },
         "Error parsing branch data: RATIO is negative in \"     1,     2,"},
        {"transformer's branch", [](Drawing& d) { d.transformer.BranchPart().X() = HUGE_VAL; },
         "Error parsing branch data: X is not a finite number in \"     2,     3,"},
        {"transformer's adjustment", [](Drawing& d) { d.transformer.AdjustmentPart().ICONT() = -1; },
         "Invalid bus number: -1"},
        {"switched shunt", [](Drawing& d) { d.shunt.I() = -3; }, "Invalid bus number: -3"},
    };
    for (const auto& c : cases) {
        ConsoleCapture console;
        Drawing d;
        Net net;
        ASSERT_TRUE(d.build(net)) << c.what;
        c.edit(d);
        EXPECT_FALSE(d.build(net)) << c.what;
        EXPECT_EQ(net.ErrorMessage.substr(0, c.refusal.size()), c.refusal) << c.what;
        EXPECT_EQ(console.text(), "") << c.what;
        EXPECT_FALSE(net.Valid) << c.what;
        EXPECT_TRUE(net.Buses.empty()) << c.what;
    }

    ConsoleCapture console;
    Drawing d;
    d.b3.IDE() = 9;
    d.b1.IDE() = 0;
    Net net;
    EXPECT_FALSE(d.build(net));
    EXPECT_EQ(net.ErrorMessage, "Unknown bus type 0 of bus 1 (types are 1 to 4)");
    EXPECT_EQ(console.text(), "Unknown bus type 9 of bus 3 (types are 1 to 4)\n");
    // Emptied (the drawing lost its buses), it keeps no refusal of them.
    net.Empty();
    EXPECT_EQ(net.ErrorMessage, "");
}
