// A built-in that only reads a network leaves it bit for bit as it was: the
// next solution gives what it would have given without the read.

#include <gtest/gtest.h>

#include <complex>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BuiltinCallsForTests.h"
#include "Ieee14HeldBus.h"
#include "InterpreterTables.h"
#include "Net.h"
#include "TestData.h"
#include "TestFolder.h"

namespace {

using Complex = std::complex<double>;

// Everything of a network a solution reads or writes.
struct NetworkState {
    // Copies of each record list, taken by value so that later changes to the network cannot alter
    // them.
    std::vector<PTIBus> buses;
    std::vector<PTILoad> loads;
    std::vector<PTIGenerator> gens;
    std::vector<PTIBranch> branches;
    std::vector<int> types;
    std::vector<double> magnitudes, angles;
    std::vector<Complex> genSums, loadSums;
    std::vector<std::vector<Complex>> flows;
    Complex totGen, totLoad, totalLoss;

    // Per-bus values follow the order of net.Buses, so two states compare only if both networks
    // list their buses in the same order.
    explicit NetworkState(const Net& net)
        : buses(net.BusRecords), loads(net.LoadRecords), gens(net.GenRecords), branches(net.BranchRecords),
          totGen(net.TotGen), totLoad(net.TotLoad), totalLoss(net.TotalLoss)
    {
        for (const Bus* bus : net.Buses) {
            types.push_back(bus->Type);
            magnitudes.push_back(bus->VoltMag);
            angles.push_back(bus->VoltAngle);
            genSums.push_back(bus->GenSum);
            loadSums.push_back(bus->LoadSum);
            flows.push_back(bus->Flows);
        }
    }
};

// Compares with the record type's own operator==. A size mismatch ends only this helper, not the
// whole test, and is labelled by `what`.
template <class Record>
void ExpectRecordsEqual(const std::vector<Record>& read, const std::vector<Record>& unread, const std::string& what)
{
    ASSERT_EQ(read.size(), unread.size()) << what;
    for (std::size_t k = 0; k < read.size(); ++k)
        EXPECT_TRUE(read[k] == unread[k]) << what << " " << k;
}

// Every value is compared exactly, with no tolerance, so even the last bit of a voltage or flow
// must match.
void ExpectSameState(const NetworkState& read, const NetworkState& unread, const std::string& what)
{
    ExpectRecordsEqual(read.buses, unread.buses, what + ": bus record");
    ExpectRecordsEqual(read.loads, unread.loads, what + ": load record");
    ExpectRecordsEqual(read.gens, unread.gens, what + ": generator record");
    ExpectRecordsEqual(read.branches, unread.branches, what + ": branch record");
    EXPECT_EQ(read.types, unread.types) << what;
    EXPECT_EQ(read.magnitudes, unread.magnitudes) << what;
    EXPECT_EQ(read.angles, unread.angles) << what;
    EXPECT_EQ(read.genSums, unread.genSums) << what;
    EXPECT_EQ(read.loadSums, unread.loadSums) << what;
    EXPECT_EQ(read.flows, unread.flows) << what;
    EXPECT_EQ(read.totGen, unread.totGen) << what;
    EXPECT_EQ(read.totLoad, unread.totLoad) << what;
    EXPECT_EQ(read.totalLoss, unread.totalLoss) << what;
}

class NetworkReadsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearNetworks();
    }

    // The raw case under the name, solved to mismatches of 1e-8 pu.
    Net& Solved(const std::string& name, const std::string& raw)
    {
        // SSNet takes the name, the raw path and two empty strings. NetTable.at throws if SSNet
        // stored nothing under the name.
        Call(Builtin_SSNet, {name, raw, std::string(), std::string()});
        Solve(name);
        return *NetTable.at(name);
    }

    static void Solve(const std::string& name)
    {
        // TNT's operator[] is zero-based, so these fill the single row's three entries. Both
        // tolerances are set to 1e-8 and the third entry to 30.
        TNT::Matrix<double> options(1, 3, 0.0);
        options[0][0] = options[0][1] = 1e-8;
        options[0][2] = 30;
        Call(Builtin_SSNetNRPF, {name, options});
    }

    TestFolder folder_;
};

// A read of the network the name gives.
struct Read {
    // The label used in failure messages.
    const char* what;
    // Gets the stored name, the network it names and the folder, so that printing reads can write
    // their files there.
    std::function<void(const std::string& name, Net& net, const TestFolder& folder)> call;
};

// Each entry is run once on the plain case and once on the held case.
const Read Reads[] = {
    {"SSNetVolt of every bus",
     [](const std::string& name, Net& net, const TestFolder&) {
         // Script numbers are reals, so each bus number key is passed as a double.
         for (const auto& entry : net.Glob2IntBNum)
             Call(Builtin_SSNetVolt, {name, static_cast<double>(entry.first)});
     }},
    {"SSNetLoad of every load",
     [](const std::string& name, Net& net, const TestFolder&) {
         for (const PTILoad& load : net.LoadRecords)
             Call(Builtin_SSNetLoad, {name, static_cast<double>(load.I()), load.ID()});
     }},
    {"SSNetGenST of every generator",
     [](const std::string& name, Net& net, const TestFolder&) {
         for (const PTIGenerator& gen : net.GenRecords)
             Call(Builtin_SSNetGenST, {name, static_cast<double>(gen.I()), gen.ID()});
     }},
    // A status given as text is no status: the call reads.
    {"SSNetGenST of every generator, the status a text",
     [](const std::string& name, Net& net, const TestFolder&) {
         for (const PTIGenerator& gen : net.GenRecords)
             Call(Builtin_SSNetGenST, {name, static_cast<double>(gen.I()), gen.ID(), "0"});
     }},
    {"SSNetCost", [](const std::string& name, Net&, const TestFolder&) { Call(Builtin_SSNetCost, {name}); }},
    {"SSNetPrint and SSNetPrintFlows",
     [](const std::string& name, Net&, const TestFolder& folder) {
         // These files go to the test folder. Their names differ from held.raw, so the held case
         // is not overwritten.
         Call(Builtin_SSNetPrint, {name, folder / "case.raw"});
         Call(Builtin_SSNetPrintFlows, {name, folder / "flows.txt"});
     }},
    {"SSNetG, SSNetB, SSNetJac and the sensitivities",
     [](const std::string& name, Net&, const TestFolder&) {
         // Each of these builtins gets only the network name.
         for (BuiltinFunction builtin : {Builtin_SSNetG, Builtin_SSNetB, Builtin_SSNetJac, Builtin_SSNetDPgDT,
                                         Builtin_SSNetDPgDVl, Builtin_SSNetDPlDT, Builtin_SSNetDPlDVl,
                                         Builtin_SSNetDQlDT, Builtin_SSNetDQlDVl})
             Call(builtin, {name});
     }},
    {"SSNetDF and SSNetDCFL",
     [](const std::string& name, Net&, const TestFolder&) {
         Call(Builtin_SSNetDF, {name});
         Call(Builtin_SSNetDCFL, {name});
     }},
};

} // namespace

// IEEE 14 as it is and with bus 2 held at its upper reactive limit: each
// read between two solutions leaves every record, voltage and flow of the
// second as on the network nobody read.
TEST_F(NetworkReadsTest, AReadBetweenTwoSolutionsChangesNothing)
{
    // The held variant is built once from the text of the plain IEEE 14 file.
    const std::string ieee14 = TestDataFile("ieee14.raw");
    const std::string held = folder_ / "held.raw";
    {
        std::ifstream in(ieee14);
        std::ofstream(held) << Ieee14WithHeldBus2(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    for (const std::string& raw : {ieee14, held}) {
        for (const Read& read : Reads) {
            const std::string what = std::string(read.what) + (raw == held ? " (bus 2 held)" : "");
            // Both networks are read and solved from the same file with the same options, so any
            // later difference can come only from the read.
            Net& readNet = Solved("read", raw);
            Net& unreadNet = Solved("unread", raw);
            // Only the "read" network is passed to the read.
            read.call("read", readNet, folder_);
            ExpectSameState(NetworkState(readNet), NetworkState(unreadNet), what + ", read");
            // A second solve shows changes that stay hidden until the solver uses them, such as a
            // changed bus type or record.
            Solve("read");
            Solve("unread");
            ExpectSameState(NetworkState(readNet), NetworkState(unreadNet), what + ", solved again");
        }
    }
}

// Loads '1 ' (10 MW) and '2 ' (5 MW) share bus 1, whose record holds their
// 15 MW and 3 Mvar, as a drawing's network may have them: reading either
// leaves the bus record as it was.
TEST_F(NetworkReadsTest, ReadingOneOfTheLoadsOfABusLeavesItsRecord)
{
    // Bus 1 has IDE 3 and bus 2 has IDE 1. Bus 1's PL 15 and QL 3 are the sums of the two loads
    // (10+5 and 1+2).
    PTIBus swing, other;
    swing.I() = 1;
    swing.IDE() = 3;
    swing.PL() = 15.0;
    swing.QL() = 3.0;
    other.I() = 2;
    other.IDE() = 1;
    PTILoad first, second;
    first.I() = second.I() = 1;
    first.ID() = "'1 '";
    second.ID() = "'2 '";
    first.PL() = 10.0;
    first.QL() = 1.0;
    second.PL() = 5.0;
    second.QL() = 2.0;
    PTIBranch line;
    line.I() = 1;
    line.J() = 2;
    line.X() = 0.1;
    Net net;
    // The network is built from pointers to these local records with a base of 100. The checks
    // below inspect the locals themselves.
    ASSERT_TRUE(net.ReadPTI({&swing, &other}, {&first, &second}, {}, {&line}, {}, {}, 100.0));
    // The table holds the address of a stack object.
    NetTable["drawing"] = &net;
    struct Entry {
        // Entry is declared after net, so its destructor removes the name first, even if an ASSERT
        // ends the test early. The table thus never keeps a pointer to the destroyed net.
        ~Entry() { NetTable.erase("drawing"); }
    } entry;

    // Bus 1 is passed as the real number 1.0 together with each load's quoted ID.
    for (const PTILoad* load : {&first, &second})
        Call(Builtin_SSNetLoad, {"drawing", 1.0, load->ID()});
    // The bus record must still hold the combined 15 and 3, and each load its own megawatts.
    EXPECT_EQ(swing.PL(), 15.0);
    EXPECT_EQ(swing.QL(), 3.0);
    EXPECT_EQ(first.PL(), 10.0);
    EXPECT_EQ(second.PL(), 5.0);
}
