// Unit tests of the network built-ins for what a script cannot see: who owns
// the networks of NetTable, that a failed load stores nothing, the editor
// refresh each built-in asks for, and the per-bus sums behind the results.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sys/mount.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "BuiltinCallsForTests.h"
#include "BuiltinSupport.h"
#include "Builtins.h"
#include "DataFactory.h"
#include "EditorNetwork.h"
#include "EditorRefresh.h"
#include "InterpreterTables.h"
#include "Net.h"
#include "TestFolder.h"

namespace {

const std::string kData = OHMIX_NETWORK_TEST_DATA;
const std::string kThreeBus = kData + "/three-bus.raw";

// A network that records its deletion.
class TrackedNet : public Net {
public:
    explicit TrackedNet(bool& deleted) : deleted_(deleted) { Valid = true; }
    ~TrackedNet() override { deleted_ = true; }

private:
    bool& deleted_;
};

// Counts the refresh operations the built-ins ask for; a build runs `build`.
class RecordingRefresh : public EditorRefresh {
public:
    void BuildNetwork() override
    {
        ++builds;
        if (build)
            build();
    }
    void UpdateDataLabels() override { ++labels; }
    void RepaintCanvas() override { ++repaints; }
    void ProcessPendingEvents() override { ++events; }
    void MarkDrawingModified() override { ++modified; }
    std::string RunRefusal() override { return refusal; }
    std::string refusal;
    std::function<void()> build;
    int builds = 0;
    int labels = 0;
    int repaints = 0;
    int events = 0;
    int modified = 0;
};

// Removes and frees every network a test left in NetTable.
class NetworkBuiltinsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearNetworks();
        EditorRefreshHook = nullptr;
    }

    void Load(const char* name) { Call(Builtin_SSNet, {name, kThreeBus.c_str(), "", ""}); }
};

TEST_F(NetworkBuiltinsTest, ReplacingANetworkFreesTheOldOneExceptTheEditors)
{
    bool scriptNetDeleted = false;
    NetTable["n"] = new TrackedNet(scriptNetDeleted);
    Load("n");
    EXPECT_TRUE(scriptNetDeleted);

    bool editorNetDeleted = false;
    TrackedNet editorNet(editorNetDeleted);
    AttachEditorNetwork(&editorNet);
    Load("enet");
    EXPECT_FALSE(editorNetDeleted);
    EXPECT_NE(NetTable["enet"], &editorNet);
    DetachEditorNetwork(&editorNet);
}

// A network a script loads under the editor's name is the table's: a later
// load, or the editor taking its name back, frees it; the editor closing
// leaves it under the name.
TEST_F(NetworkBuiltinsTest, ScriptNetworksUnderTheEditorsNameAreFreed)
{
    bool editorNetDeleted = false;
    TrackedNet editorNet(editorNetDeleted);
    AttachEditorNetwork(&editorNet);

    bool firstDeleted = false;
    NetTable["enet"] = new TrackedNet(firstDeleted);
    Load("enet");
    EXPECT_TRUE(firstDeleted);

    bool secondDeleted = false;
    delete NetTable["enet"];
    NetTable["enet"] = new TrackedNet(secondDeleted);
    AttachEditorNetwork(&editorNet);
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(NetTable["enet"], &editorNet);

    bool loadedDeleted = false;
    NetTable["enet"] = new TrackedNet(loadedDeleted);
    DetachEditorNetwork(&editorNet);
    EXPECT_FALSE(loadedDeleted);
    ASSERT_EQ(NetTable.count("enet"), 1u);
    Load("enet");
    EXPECT_TRUE(loadedDeleted);
    EXPECT_FALSE(editorNetDeleted);
}

TEST_F(NetworkBuiltinsTest, AFailedLoadKeepsWhatTheNameHeld)
{
    struct Case {
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {kData + "/no-such-file.raw",
         "Could not open file for reading: " + kData + "/no-such-file.raw: " + std::strerror(ENOENT)},
        {kData + "/bad-record.raw", "File: " + kData + "/bad-record.raw line: 6 Error parsing bus data"},
    };
    for (const Case& c : cases) {
        bool deleted = false;
        Net* held = new TrackedNet(deleted);
        NetTable["n"] = held;
        try {
            Call(Builtin_SSNet, {"n", c.file.c_str(), "", ""});
            ADD_FAILURE() << c.file << " loaded";
        } catch (const DataError& error) {
            EXPECT_EQ(error.code, -1);
            EXPECT_EQ(error.message, c.message);
        }
        EXPECT_EQ(NetTable["n"], held) << c.file;
        EXPECT_FALSE(deleted) << c.file;
        NetTable.erase("n");
        delete held;
    }
}

// A directory or a device named as a raw case or as a cost file reads as
// nothing: each is refused as a file that cannot be opened, named.
TEST_F(NetworkBuiltinsTest, WhatIsNotARegularFileIsRefusedAsUnopened)
{
    const std::string directory = std::filesystem::temp_directory_path().string();
    const std::vector<std::pair<std::vector<Argument>, std::string>> calls = {
        {{"d", directory.c_str(), "", ""}, directory},
        {{"d", "/dev/zero", "", ""}, "/dev/zero"},
        {{"d", kThreeBus.c_str(), directory.c_str(), ""}, directory},
        {{"d", kThreeBus.c_str(), "", "/dev/zero"}, "/dev/zero"},
    };
    for (const auto& [arguments, file] : calls) {
        try {
            Call(Builtin_SSNet, arguments);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& error) {
            EXPECT_EQ(error.message, "Could not open file for reading: " + file + ": not a regular file");
        }
    }
}

TEST_F(NetworkBuiltinsTest, RefreshesTheEditorOnlyWhileItExistsAndAsDeepAsEachBuiltinAsks)
{
    Load("n");
    Call(Builtin_SSNetNRPF, {"n"});  // no editor: nothing to refresh, no failure
    const TestFolder folder;
    const std::string printed = folder / "refresh.raw";

    struct Case {
        const char* what;
        BuiltinFunction builtin;
        std::vector<Argument> arguments;
        int labels, repaints, events;
    };
    const std::vector<Case> cases = {
        {"SSNetNRPF", Builtin_SSNetNRPF, {"n"}, 1, 1, 1},
        {"SSNetED", Builtin_SSNetED, {"n"}, 1, 1, 0},
        {"SSNetDCOPFFlexG", Builtin_SSNetDCOPFFlexG, {"n"}, 1, 1, 0},
        {"SSNetDCOPFFlexD", Builtin_SSNetDCOPFFlexD, {"n"}, 1, 1, 0},
        {"SSNetDCOPFFlexGD", Builtin_SSNetDCOPFFlexGD, {"n"}, 1, 1, 0},
        {"SSNetLoad", Builtin_SSNetLoad, {"n", 3.0, "'1 '"}, 1, 0, 0},
        {"SSNetGen", Builtin_SSNetGen, {"n", 1.0, "'1 '"}, 1, 0, 0},
        {"SSNetVolt", Builtin_SSNetVolt, {"n", 3.0}, 1, 0, 0},
        {"SSNetGenST", Builtin_SSNetGenST, {"n", 1.0, "'1 '"}, 1, 0, 0},
        {"SSNet", Builtin_SSNet, {"m", kThreeBus.c_str(), "", ""}, 0, 0, 0},
        {"SSNetPrint", Builtin_SSNetPrint, {"n", printed.c_str()}, 0, 0, 0},
        {"SSNetCost", Builtin_SSNetCost, {"n"}, 0, 0, 0},
        {"SSNetACOPF", Builtin_SSNetACOPF, {}, 0, 0, 0},
        {"SSNetDF", Builtin_SSNetDF, {"n"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        RecordingRefresh refresh;
        EditorRefreshHook = &refresh;
        Call(c.builtin, c.arguments);
        EXPECT_EQ(refresh.labels, c.labels) << c.what;
        EXPECT_EQ(refresh.repaints, c.repaints) << c.what;
        EXPECT_EQ(refresh.events, c.events) << c.what;
    }
}

// What the element built-ins change in the editor's network is an edit of the
// drawing; a call that changes nothing, or changes another network, is not.
TEST_F(NetworkBuiltinsTest, ChangesToTheEditorsNetworkMarkTheDrawingModified)
{
    Load("n");
    Load("other");
    Net* editorNet = NetTable["n"];
    AttachEditorNetwork(editorNet);
    struct Case {
        const char* what;
        BuiltinFunction builtin;
        std::vector<Argument> arguments;
        int modified;
    };
    const std::vector<Case> cases = {
        {"load read", Builtin_SSNetLoad, {"enet", 3.0, "'1 '"}, 0},
        {"load set", Builtin_SSNetLoad, {"enet", 3.0, "'1 '", 75.0}, 1},
        {"other network's load set", Builtin_SSNetLoad, {"other", 3.0, "'1 '", 75.0}, 0},
        {"generator set", Builtin_SSNetGen, {"enet", 1.0, "'1 '", 30.0}, 1},
        {"generator kept", Builtin_SSNetGen, {"enet", 1.0, "'1 '"}, 0},
        {"voltage read", Builtin_SSNetVolt, {"enet", 3.0}, 0},
        {"voltage set", Builtin_SSNetVolt, {"enet", 3.0, 0.98}, 1},
        {"status read", Builtin_SSNetGenST, {"enet", 1.0, "'1 '"}, 0},
        {"status set", Builtin_SSNetGenST, {"enet", 1.0, "'1 '", 0.0}, 1},
    };
    for (const Case& c : cases) {
        RecordingRefresh refresh;
        EditorRefreshHook = &refresh;
        Call(c.builtin, c.arguments);
        EXPECT_EQ(refresh.modified, c.modified) << c.what;
    }
    DetachEditorNetwork(editorNet);
}

// The editor's refusal stops a power flow of its own network only.
TEST_F(NetworkBuiltinsTest, PowerFlowTheEditorRefusesSolvesOnlyOtherNetworks)
{
    Load("n");
    Load("other");
    Net* editorNet = NetTable["n"];
    AttachEditorNetwork(editorNet);
    RecordingRefresh refresh;
    refresh.refusal = "The network has not been solved:\nBranch 1-3 circuit 2 has no impedance yet";
    EditorRefreshHook = &refresh;
    try {
        Call(Builtin_SSNetNRPF, {"enet"});
        ADD_FAILURE() << "solved";
    } catch (const DataError& error) {
        EXPECT_EQ(error.message, refresh.refusal);
    }
    EXPECT_EQ(refresh.labels, 0);
    EXPECT_EQ(MatrixOf(Call(Builtin_SSNetNRPF, {"other"}))(1, 1), 1.0);  // solved
    DetachEditorNetwork(editorNet);
}

// The editor builds its network only when a study looks it up, and before
// the lookup judges it: a network an edit emptied is found once built, and
// one whose build failed is not. Other networks and calls that name none
// build nothing.
TEST_F(NetworkBuiltinsTest, LookingUpTheEditorsNetworkHasTheEditorBuildItFirst)
{
    const TestFolder folder;
    const std::string printed = folder / "enet.raw";
    Load("n");
    Load("other");
    Net* editorNet = NetTable["n"];
    AttachEditorNetwork(editorNet);
    struct Case {
        const char* what;
        BuiltinFunction builtin;
        std::vector<Argument> arguments;
        int builds;
    };
    const std::vector<Case> cases = {
        {"SSNetCost", Builtin_SSNetCost, {"enet"}, 1},
        {"SSNetPrint", Builtin_SSNetPrint, {"enet", printed.c_str()}, 1},
        {"SSNetLoad", Builtin_SSNetLoad, {"enet", 3.0, "'1 '"}, 1},
        {"SSNetNRPF", Builtin_SSNetNRPF, {"enet"}, 1},
        {"SSNetDF", Builtin_SSNetDF, {"enet"}, 1},
        {"other network", Builtin_SSNetCost, {"other"}, 0},
        {"SSNetACOPF", Builtin_SSNetACOPF, {}, 0},
        {"SSNet", Builtin_SSNet, {"m", kThreeBus.c_str(), "", ""}, 0},
    };
    for (const Case& c : cases) {
        RecordingRefresh refresh;
        EditorRefreshHook = &refresh;
        Call(c.builtin, c.arguments);
        EXPECT_EQ(refresh.builds, c.builds) << c.what;
    }

    RecordingRefresh refresh;
    EditorRefreshHook = &refresh;
    editorNet->Valid = false;
    refresh.build = [editorNet] { editorNet->Valid = true; };
    EXPECT_EQ(RealOf(Call(Builtin_SSNetCost, {"enet"})), editorNet->ProdCost());
    refresh.build = [editorNet] { editorNet->Valid = false; };
    try {
        Call(Builtin_SSNetCost, {"enet"});
        ADD_FAILURE() << "found";
    } catch (const DataError& error) {
        EXPECT_EQ(error.message, "No such SSNet");
    }
    DetachEditorNetwork(editorNet);
}

TEST_F(NetworkBuiltinsTest, PrintsTheRawCaseIntoAFileThatLoadsAgain)
{
    const TestFolder folder;
    const std::string printed = folder / "print.raw";
    Load("n");
    Call(Builtin_SSNetPrint, {"n", printed.c_str()});
    Call(Builtin_SSNet, {"p", printed.c_str(), "", ""});
    const Net& original = *NetTable["n"];
    const Net& reloaded = *NetTable["p"];
    EXPECT_EQ(reloaded.Glob2IntBNum, original.Glob2IntBNum);
    EXPECT_EQ(reloaded.GenMap.size(), original.GenMap.size());
    EXPECT_EQ(reloaded.BranchMap.size(), original.BranchMap.size());
}

// A record its reader would refuse (here a voltage that is not a number, as
// a solution that fails may leave) is not written: the call raises the
// reader's text and the file, or the console, gets nothing.
TEST_F(NetworkBuiltinsTest, PrintsNoRecordItsReaderRefuses)
{
    const TestFolder folder;
    const std::string printed = folder / "print.raw";
    std::ofstream(printed) << "the old case\n";
    Load("n");
    NetTable["n"]->BusRecords[1].VM() = std::nan("");
    const std::string refusal = "Error parsing bus data: VM is not a finite number in";
    for (const bool toFile : {true, false}) {
        testing::internal::CaptureStdout();
        try {
            Call(Builtin_SSNetPrint, toFile ? std::vector<Argument>{"n", printed.c_str()}
                                            : std::vector<Argument>{"n"});
            ADD_FAILURE() << "printed";
        } catch (const DataError& error) {
            EXPECT_EQ(error.message.substr(0, refusal.size()), refusal) << error.message;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    std::ifstream in(printed);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "the old case\n");
}

// A report file that cannot take the text fails the call, naming the file.
// A report that a full disk refuses leaves the file it would replace as it
// was (root only: a file system of 8 KB is mounted; elsewhere the test skips).
TEST_F(NetworkBuiltinsTest, AReportTheDiskRefusesKeepsTheOldFile)
{
    char dirName[] = "/tmp/ohmix-full-XXXXXX";
    if (!mkdtemp(dirName))
        GTEST_SKIP() << "no temporary folder";
    const std::string dir = dirName;
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=8k") != 0) {
        std::filesystem::remove(dir);
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    const std::string report = dir + "/report.txt";
    std::ofstream(report) << "the old report\n";
    {
        std::ofstream pad(dir + "/pad", std::ios::binary);
        const std::string block(512, 'x');
        while (pad.write(block.data(), block.size()) && pad.flush()) {
        }
    }
    Load("n");
    try {
        Call(Builtin_SSNetPrintFlows, {"n", report.c_str()});
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message, "SSNetPrintFlows() failed to write " + report + ": No space left on device");
    }
    std::ifstream in(report);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "the old report\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 2); // the report and the padding, no temporary file
    ::umount2(dir.c_str(), MNT_DETACH);
    std::filesystem::remove(dir);
}

// A report through a symbolic link reaches the link's target; the link
// stays. A folder that is not there is named with the system's reason.
TEST_F(NetworkBuiltinsTest, AReportIsWrittenThroughALinkAndARefusalSaysWhy)
{
    const TestFolder folder;
    const std::filesystem::path dir = folder.path();
    std::filesystem::create_directories(dir / "real");
    std::ofstream(dir / "real/target.txt") << "the old report\n";
    std::filesystem::create_symlink("real/target.txt", dir / "link.txt");
    Load("n");
    Call(Builtin_SSNetPrintFlows, {"n", (dir / "link.txt").c_str()});
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    std::ifstream in(dir / "real/target.txt");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("Solution Output"), std::string::npos);

    const std::string missing = (dir / "missing/report.txt").string();
    try {
        Call(Builtin_SSNetPrint, {"n", missing.c_str()});
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message, "Cannot open file for writing: " + missing + ": " + std::strerror(ENOENT));
    }
}

TEST_F(NetworkBuiltinsTest, PrintingIntoAFullFileIsAnError)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Load("n");
    const struct {
        BuiltinFunction builtin;
        std::string message;
    } cases[] = {
        {Builtin_SSNetPrint, "SSNetPrint() failed to write /dev/full: No space left on device"},
        {Builtin_SSNetPrintFlows, "SSNetPrintFlows() failed to write /dev/full: No space left on device"},
    };
    for (const auto& c : cases) {
        try {
            Call(c.builtin, {"n", "/dev/full"});
            ADD_FAILURE() << c.message << ": no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

// 65,536 buses (bus 1 the swing bus, 32,769 lines from it, the rest alone):
// its dense G, B, Jacobian and factors would wrap TNT's element count. Each
// built-in refuses with its own message instead of handing out a matrix
// filled past its storage.
TEST_F(NetworkBuiltinsTest, MatricesTooLargeForADenseCopyAreRefused)
{
    const TestFolder folder;
    const std::string raw = folder / "wide.raw";
    {
        std::ofstream out(raw);
        out << "0 100.0\nWIDE\nCASE\n1, 3, 0, 0, 0, 0, 1, 1.0, 0.0, 'B', 100.0, 1\n";
        for (int i = 2; i <= 65536; ++i)
            out << i << ", 1, 1, 0, 0, 0, 1, 1.0, 0.0, 'B', 100.0, 1\n";
        out << "0\n1, '1 ', 0, 0, 999, -999, 1.0, 0, 100, 0, 1, 0, 0, 1, 1, 100, 999, 0\n0\n";
        for (int i = 2; i <= 32770; ++i)
            out << "1, " << i << ", '1 ', 0, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1\n";
        out << "0\n0\n0\n0\n0\n";
    }
    Call(Builtin_SSNet, {"wide", raw.c_str(), "", ""});
    ASSERT_EQ(NetTable["wide"]->Buses.size(), 65536u);
    const struct {
        BuiltinFunction builtin;
        std::string message;
    } cases[] = {
        {Builtin_SSNetG, "Wrong SSNetG() arguments"},
        {Builtin_SSNetB, "Wrong SSNetB() arguments"},
        {Builtin_SSNetDF, "Wrong SSNetDF() arguments"},
        {Builtin_SSNetMakeSens, "Incorrect SSNetNRPF() arguments"},
        {Builtin_SSNetJac, "Wrong SSNetJac() arguments"},
    };
    for (const auto& c : cases) {
        try {
            Call(c.builtin, {"wide"});
            ADD_FAILURE() << c.message << ": no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST_F(NetworkBuiltinsTest, SettingOneGeneratorKeepsTheBusSumOfAllItsGenerators)
{
    Load("n");
    Net& net = *NetTable["n"];
    Bus* bus = net.Buses[net.FindBusIndex(1)];  // generators '1 ' (25 MW) and '2 ' (15 MW)

    Call(Builtin_SSNetGen, {"n", 1.0, "'1 '", 30.0});
    EXPECT_DOUBLE_EQ(bus->GenSum.real(), 0.45);
    EXPECT_DOUBLE_EQ(bus->GenSum.imag(), 0.05);

    Call(Builtin_SSNetLoad, {"n", 3.0, "'1 '", 80.0});
    Bus* loadBus = net.Buses[net.FindBusIndex(3)];
    EXPECT_DOUBLE_EQ(loadBus->LoadSum.real(), 0.8);
    EXPECT_DOUBLE_EQ(loadBus->LoadSum.imag(), 0.2);
}

// MW and Mvar given or kept reach the records as they are, and a later call
// reads them as stored: 116 MW is not stored as 115.99999999999999 (its
// round trip through per unit of 100 MVA), nor 232.4 Mvar as
// 232.39999999999998.
TEST_F(NetworkBuiltinsTest, PowersGivenOrKeptAreStoredAsTheyAre)
{
    Load("n");
    Net& net = *NetTable["n"];
    const PTILoad& load = net.LoadRecords.at(0);
    const PTIGenerator& unit = net.GenRecords.at(0);
    ASSERT_EQ(unit.I(), 1);
    ASSERT_EQ(unit.ID(), "'1 '");
    const auto results = [] { return std::vector<double>{RealOf(BuiltinResults.at(0)), RealOf(BuiltinResults.at(1))}; };

    Call(Builtin_SSNetLoad, {"n", 3.0, "'1 '", 116.0, 232.4});
    EXPECT_EQ(load.PL(), 116.0);
    EXPECT_EQ(load.QL(), 232.4);
    Call(Builtin_SSNetLoad, {"n", 3.0, "'1 '", 14.9});
    EXPECT_EQ(results(), (std::vector<double>{116.0, 232.4}));
    EXPECT_EQ(load.PL(), 14.9);
    EXPECT_EQ(load.QL(), 232.4);

    Call(Builtin_SSNetGen, {"n", 1.0, "'1 '", 116.0});
    EXPECT_EQ(unit.PG(), 116.0);
    Call(Builtin_SSNetGen, {"n", 1.0, "'1 '"});
    EXPECT_EQ(results(), (std::vector<double>{116.0, 0.0}));
    EXPECT_EQ(unit.PG(), 116.0);
}

TEST_F(NetworkBuiltinsTest, BusNumbersOutsideTheNetworkAreRefusedAndNeverEntered)
{
    Load("n");
    Net& net = *NetTable["n"];
    const std::size_t buses = net.Glob2IntBNum.size();
    struct Case {
        const char* what;
        BuiltinFunction builtin;
        std::vector<Argument> arguments;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"SSNetLoad", Builtin_SSNetLoad, {"n", 7.0, "'1 '"}, "Load not found"},
        {"SSNetGen", Builtin_SSNetGen, {"n", 7.0, "'1 '"}, "Generator not found"},
        {"SSNetVolt", Builtin_SSNetVolt, {"n", 7.0}, "No such bus in SSNetVolt()"},
        {"SSNetGenST", Builtin_SSNetGenST, {"n", 7.0, "'1 '"}, "No such bus in SSNetST()"},
    };
    for (const Case& c : cases) {
        try {
            Call(c.builtin, c.arguments);
            ADD_FAILURE() << c.what << " accepted bus 7";
        } catch (const DataError& error) {
            EXPECT_EQ(error.message, c.message) << c.what;
        }
        EXPECT_EQ(net.Glob2IntBNum.size(), buses) << c.what;
    }
}

} // namespace
