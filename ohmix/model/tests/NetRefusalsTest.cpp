// Cases the network model refuses rather than solve silently wrong: records
// that no network can hold, branches that no solution can hold, and files
// that are not raw cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "Net.h"

#include "FailingStream.h"
#include "Ieee14Edits.h"
#include "ModelTestSupport.h"
#include "TestData.h"
#include "TestFolder.h"
#include "TextInNumberFields.h"

using namespace modeltest;

namespace {

std::unique_ptr<Net> NetFrom(const RawCase& raw)
{
    auto net = std::make_unique<Net>();
    std::istringstream in(raw.text());
    net->ReadRaw(in);
    return net;
}

template <class T>
std::vector<T*> Pointers(std::vector<T>& records)
{
    std::vector<T*> pointers;
    for (T& record : records)
        pointers.push_back(&record);
    return pointers;
}

// Each line refuses the case at reading; the message names what is wrong.
TEST(NetRefusalsTest, RecordsNoNetworkCanHoldRefuseTheCase)
{
    struct Case {
        const char* name;
        std::vector<std::string> buses, branches;
        const char* message; // after the case and line
    };
    const std::string bus2 = BusLine(2, 1, 50, 20);
    const std::vector<Case> cases = {
        {"repeated bus", {BusLine(1, 3), bus2, bus2}, {}, "File: (stream) line: 6 Duplicate bus record: \"2, 1,"},
        {"negative bus", {BusLine(1, 3), BusLine(-2, 1)}, {},
         "File: (stream) line: 5 Error parsing bus data: invalid bus number in \"-2,"},
        {"bus beyond int",
         {BusLine(1, 3), "99999999999, 1, 0, 0, 0, 0, 1, 1.0, 0.0, 'BIG', 100, 1"}, {},
         "File: (stream) line: 5 Error parsing bus data: invalid bus number in \"99999999999,"},
        {"NaN voltage", {BusLine(1, 3), "2, 1, 0, 0, 0, 0, 1, nan, 0.0, 'B2', 100, 1"}, {},
         "File: (stream) line: 5 Error parsing bus data: VM is not a finite number in \"2, 1,"},
        {"infinite load", {BusLine(1, 3), "2, 1, 1e999, 0, 0, 0, 1, 1.0, 0.0, 'B2', 100, 1"}, {},
         "File: (stream) line: 5 Error parsing bus data: PL is not a finite number"},
        {"infinite reactance", {BusLine(1, 3), bus2},
         {"1, 2, '1 ', 0.0, -inf, 0.0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 1"},
         "File: (stream) line: 8 Error parsing branch data: X is not a finite number"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        RawCase raw;
        raw.buses = c.buses;
        raw.branches = c.branches;
        const auto net = NetFrom(raw);
        EXPECT_FALSE(net->Valid) << c.name;
        EXPECT_TRUE(net->Buses.empty()) << c.name;
        EXPECT_EQ(net->ErrorMessage.rfind(c.message, 0), 0u) << c.name << ": " << net->ErrorMessage;
    }
}

// A bus type outside 1 to 4 refuses the case, naming the file, the line and
// the type, and nothing of the case is kept; 1 to 4 are read.
TEST(NetRefusalsTest, ABusTypeOutside1To4RefusesTheCase)
{
    const TestFolder folder;
    const std::string path = folder / "bus-type.raw";
    std::ifstream in(TestDataFile("ieee14.raw"));
    const std::string ieee14((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string bus14 = "     14, 1,";
    for (const int type : {9, 0, 5, -1, 4, 1}) {
        std::ofstream(path) << Ieee14Edited(ieee14, bus14, "     14, " + std::to_string(type) + ",");
        ConsoleCapture console;
        const Net net(path);
        if (type >= 1 && type <= 4) {
            EXPECT_TRUE(net.Valid) << type << ": " << net.ErrorMessage;
            EXPECT_EQ(net.Buses.size(), 14u) << type;
            continue;
        }
        EXPECT_EQ(net.ErrorMessage, "File: " + path + " line: 17 Unknown bus type " + std::to_string(type)
                                        + " of bus 14 (types are 1 to 4)");
        EXPECT_EQ(console.text(), "") << type;
        EXPECT_FALSE(net.Valid) << type;
        EXPECT_TRUE(net.Buses.empty()) << type;
        EXPECT_TRUE(net.Com.empty() && net.BusRecords.empty() && net.GenRecords.empty()
                    && net.BranchRecords.empty() && net.AdjustmentRecords.empty())
            << type;
    }
}

// A number field holding text refuses the case, naming the file, the line
// and the field as written, and nothing of the case is used; a supply line
// with one is reported and changes no curve.
TEST(NetRefusalsTest, TextInANumberFieldRefusesTheCase)
{
    const TestFolder folder;
    const std::string sound = folder / "sound.raw";
    std::ofstream(sound) << TextFieldsCase();
    {
        ConsoleCapture console;
        const Net net(sound);
        ASSERT_TRUE(net.Valid) << net.ErrorMessage;
        EXPECT_EQ(console.text(), "");
    }
    const std::string path = folder / "text-field.raw";
    for (const TextInNumberField& field : TextInNumberFields()) {
        ConsoleCapture console;
        if (field.Source == NumberFieldSource::RawCase) {
            std::ofstream(path) << TextFieldsCase(field.Line, field.Text);
            const Net net(path);
            EXPECT_EQ(net.ErrorMessage, "File: " + path + " line: " + std::to_string(field.Named) + " "
                                            + TextFieldRefusal(field));
            EXPECT_FALSE(net.Valid) << field.Text;
            EXPECT_TRUE(net.Buses.empty()) << field.Text;
            EXPECT_TRUE(net.BusRecords.empty()) << field.Text;
        } else if (field.Source == NumberFieldSource::Supply) {
            Net net(sound);
            const CostCurve curve = net.GenRecords.at(0).Cost;
            std::istringstream supply(field.Text);
            EXPECT_TRUE(net.ReadSupply(supply));
            EXPECT_EQ(console.text(), TextFieldRefusal(field) + "\n");
            EXPECT_EQ(net.GenRecords.at(0).Cost, curve) << field.Text;
        }
    }
}

// A branch from a bus to itself, or of zero impedance, is reported by name
// and the network is not valid, whether read from a raw case or built on the
// editor's records; a sound network built afterwards is valid again.
TEST(NetRefusalsTest, BranchesNoSolutionCanHoldLeaveTheNetworkNotValid)
{
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 1, 50, 20), BusLine(3, 1, 10, 5)};
    raw.branches = {BranchLine(1, 2), "2, 2, '1 ', 0.01, 0.1, 0.0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 1",
                    "2, 3, '1 ', 0.0, 0.0, 0.0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 1"};
    ConsoleCapture console;
    const auto net = NetFrom(raw);
    EXPECT_FALSE(net->Valid);
    // Made after the read, each at its record's line.
    EXPECT_EQ(net->ErrorMessage,
              "File: (stream) line: 10 Branch from bus 2 to bus 2 (circuit '1 ') joins a bus to itself");
    // The first refusal is the caller's to report; later ones are reported.
    EXPECT_EQ(console.count("Branch from bus 2 to bus 2 (circuit '1 ') joins a bus to itself\n"), 0);
    EXPECT_EQ(console.count("File: (stream) line: 11 Branch from bus 2 to bus 3 (circuit '1 ') has zero "
                            "impedance\n"),
              1);
    EXPECT_EQ(net->BranchMap.size(), 1u);
    EXPECT_EQ(net->NewtonRaphson()[0][0], -1); // not solved

    // The same records handed over as the editor does, and then mended.
    Net editor;
    std::vector<PTITransformer*> transformers;
    EXPECT_FALSE(editor.ReadPTI(Pointers(net->BusRecords), Pointers(net->LoadRecords),
                                Pointers(net->GenRecords), Pointers(net->BranchRecords),
                                transformers, Pointers(net->ShuntRecords), 100.0));
    EXPECT_FALSE(editor.Valid);
    net->BranchRecords[1].J() = 3;
    net->BranchRecords[1].CKT() = "'2 '";
    net->BranchRecords[2].X() = 0.1;
    EXPECT_TRUE(editor.ReadPTI(Pointers(net->BusRecords), Pointers(net->LoadRecords),
                               Pointers(net->GenRecords), Pointers(net->BranchRecords),
                               transformers, Pointers(net->ShuntRecords), 100.0));
    EXPECT_TRUE(editor.Valid);
    EXPECT_TRUE(editor.ErrorMessage.empty());

    // A transformer of zero impedance is refused the same way.
    PTITransformer transformer;
    transformer.BranchPart().I() = 1;
    transformer.BranchPart().J() = 3;
    transformer.BranchPart().R() = 0.0;
    transformer.BranchPart().X() = 0.0;
    transformer.AdjustmentPart().ICONT() = 1;
    transformers.push_back(&transformer);
    EXPECT_FALSE(editor.ReadPTI(Pointers(net->BusRecords), Pointers(net->LoadRecords),
                                Pointers(net->GenRecords), Pointers(net->BranchRecords),
                                transformers, Pointers(net->ShuntRecords), 100.0));
    EXPECT_EQ(editor.ErrorMessage, "Transformer from bus 1 to bus 3 (circuit ' 1') has zero impedance");
}

// A directory or a device given as the raw case reads nothing: it is refused
// as a file that cannot be opened.
TEST(NetRefusalsTest, WhatIsNotARegularFileIsNotARawCase)
{
    for (const std::string& path : {std::filesystem::temp_directory_path().string(), std::string("/dev/null")}) {
        ConsoleCapture console;
        const Net net(path);
        EXPECT_EQ(console.text(), "") << path;
        EXPECT_EQ(net.ErrorMessage, "Could not open file for reading") << path;
        EXPECT_FALSE(net.Valid) << path;
    }
}

// A read that fails at any byte refuses the case, naming the line it cut,
// and keeps nothing of what was read before: no records, no buses, and no
// notice of sections the case seemed to lack.
TEST(NetRefusalsTest, AReadThatFailsRefusesTheCaseAndKeepsNothing)
{
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 1, 50, 20)};
    raw.gens = {GenLine(1, "'1 '", 50)};
    raw.branches = {BranchLine(1, 2)};
    const std::string text = raw.text();
    for (std::size_t failAt = 0; failAt <= text.size(); ++failAt) {
        const long line = std::count(text.begin(), text.begin() + failAt, '\n') + 1;
        ConsoleCapture console;
        FailingStream in(text, failAt);
        Net net;
        EXPECT_FALSE(net.ReadRaw(in)) << failAt;
        ASSERT_EQ(net.ErrorMessage, "File: (stream) line: " + std::to_string(line) + " Cannot read the case: "
                                        + FailingStreamReason())
            << failAt;
        EXPECT_EQ(console.text(), "") << failAt;
        EXPECT_FALSE(net.Valid) << failAt;
        EXPECT_TRUE(net.Buses.empty()) << failAt;
        EXPECT_TRUE(net.Com.empty()) << failAt;
        EXPECT_TRUE(net.BusRecords.empty() && net.GenRecords.empty() && net.BranchRecords.empty()) << failAt;
    }
}

// A regular file whose read fails (the system's /proc/self/mem) is refused
// with the system's reason, named as the case.
TEST(NetRefusalsTest, ARegularFileThatFailsToReadIsRefusedWithTheReason)
{
    const std::string path = RegularFileThatFailsToRead();
    if (path.empty())
        GTEST_SKIP() << "no regular file here fails to read";
    ConsoleCapture console;
    const Net net(path);
    EXPECT_EQ(net.ErrorMessage, "File: " + path + " line: 1 Cannot read the case: " + FailingStreamReason());
    EXPECT_EQ(console.text(), "");
    EXPECT_FALSE(net.Valid);
}

} // namespace
