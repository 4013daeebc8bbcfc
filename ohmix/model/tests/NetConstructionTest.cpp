/*
 * Tests that a Net read from a raw case, given as a file path or as a stream, holds the expected
 * buses, loads, generators, branches, transformers and shunts, and that each problem is reported.
 * Sound data must leave the console empty. Problems that end the read go into ErrorMessage and
 * leave the network not valid. Problems that only drop one element, or mark a case that stops
 * early, go to the console with the case name and the record's line. NetFrom and RawCase build
 * small cases in memory; WriteTempFile and the shared Scratch folder give file-based cases, whose
 * messages name their path instead of "(stream)".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "Net.h"
#include "NetSettings.h"

#include "EmptyFirstFields.h"
#include "Ieee14Edits.h"
#include "Ieee14Faults.h"
#include "ModelTestSupport.h"
#include "TestData.h"
#include "TestFolder.h"

using namespace modeltest;

namespace {

// The IEEE 14-bus case, which some tests open directly and others read as text, edit, and feed
// back.
std::string Ieee14Path() { return TestDataFile("ieee14.raw"); }

// The whole file as one string, so a test can cut or rewrite its text before reading it as a case.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test's own folder, for the files it writes.
const TestFolder& Scratch()
{
    // A function-local static, so one folder serves every test in the run. A test that reuses a
    // file name overwrites the earlier file, which the cut-case loop relies on.
    static const TestFolder folder;
    return folder;
}

std::string WriteTempFile(const std::string& name, const std::string& text)
{
    const std::string path = Scratch() / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a Net opens the path.
    std::ofstream(path) << text;
    return path;
}

// Reads through ReadRaw from a string stream and ignores its result; callers check Valid and
// ErrorMessage. Messages for such a case name the file "(stream)".
std::unique_ptr<Net> NetFrom(const RawCase& raw)
{
    auto net = std::make_unique<Net>();
    std::istringstream in(raw.text());
    net->ReadRaw(in);
    return net;
}

// Bus numbers in the order of net.Buses, which is internal index order, so tests can check how
// buses were sorted.
std::vector<int> BusNumbers(const Net& net)
{
    std::vector<int> numbers;
    for (const Bus* bus : net.Buses)
        numbers.push_back(bus->GetNumber());
    return numbers;
}

} // namespace

TEST(NetConstructionTest, Ieee14)
{
    ConsoleCapture console;
    const Net net(Ieee14Path());
    EXPECT_EQ(console.text(), "");
    ASSERT_TRUE(net.Valid);
    EXPECT_TRUE(net.Loaded);
    EXPECT_TRUE(net.GBMade);
    EXPECT_EQ(net.NetName, Ieee14Path());
    EXPECT_EQ(net.PBase, 100.0);
    EXPECT_EQ(net.Com.size(), 10u);

    ASSERT_EQ(net.Buses.size(), 14u);
    EXPECT_EQ(net.Buses[0]->GetNumber(), 1);
    EXPECT_EQ(net.Buses[0]->Type, 3);
    // Bus 1 is the swing bus and the numbers run 1 to 14, so bus k+1 lands at index k and
    // Glob2IntBNum maps each number to that index.
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(net.Buses[k]->GetNumber(), k + 1);
        EXPECT_EQ(net.Buses[k]->Index, k);
        EXPECT_EQ(net.Glob2IntBNum.at(k + 1), k);
        EXPECT_EQ(net.Buses[k]->BaseMVA, 100.0);
    }
    EXPECT_EQ(net.NumPQ, 9);
    // The angle is read in degrees and held in radians: -16.04 * pi / 180 is about -0.27996.
    EXPECT_NEAR(net.Buses[13]->VoltAngle, -16.04 * 3.141592653589793 / 180, 1e-12);

    EXPECT_EQ(net.GenMap.size(), 5u);
    for (int number : {1, 2, 3, 6, 8})
        EXPECT_EQ(net.Buses[number - 1]->Gens.size(), 1u) << number;
    // Generation is held per unit on the 100 MVA base, so 232.4 MW and -16.9 Mvar become 2.324 and
    // -0.169.
    EXPECT_NEAR(net.Buses[0]->GenSum.real(), 2.324, 1e-12);
    EXPECT_NEAR(net.Buses[0]->GenSum.imag(), -0.169, 1e-12);

    // Loads from the bus records: every bus with a load or of type 1.
    EXPECT_EQ(net.LoadRecords.size(), 12u);
    EXPECT_EQ(net.LoadMap.size(), 12u);
    EXPECT_TRUE(net.Buses[0]->Loads.empty());
    EXPECT_TRUE(net.Buses[7]->Loads.empty());
    ASSERT_EQ(net.Buses[6]->Loads.size(), 1u);
    // Bus 7 has type 1 and no load, yet it gets one load record, and that record totals zero.
    EXPECT_EQ(net.Buses[6]->Loads[0]->GetTotal(100), std::complex<double>());
    // LoadMap is keyed by bus index and load ID, so index 8 is bus 9. Its 29.5 MW and 16.6 Mvar
    // give a LoadSum of 0.295 + 0.166j.
    const Load* bus9 = net.LoadMap.at({8, "'1 '"});
    EXPECT_EQ(bus9->GetBus(), 9);
    EXPECT_NEAR(net.Buses[8]->LoadSum.real(), 0.295, 1e-12);
    EXPECT_NEAR(net.Buses[8]->LoadSum.imag(), 0.166, 1e-12);

    // Without adjustment records no branch becomes a transformer. Each of the 20 branches appears
    // at both of its ends, giving 40 entries, with one neighbour entry per branch entry.
    EXPECT_EQ(net.BranchMap.size(), 20u);
    EXPECT_TRUE(net.Transformers.empty());
    std::size_t ends = 0;
    for (const Bus* bus : net.Buses) {
        ends += bus->Branches.size();
        EXPECT_EQ(bus->Branches.size(), bus->Neighbours.size());
    }
    EXPECT_EQ(ends, 40u);
    EXPECT_EQ(net.Buses[3]->Neighbours.size(), 5u);
}

// An empty field reads as 0 in its place: no later field of the record moves.
TEST(NetConstructionTest, AnEmptyFieldReadsAsZeroAndMovesNoOther)
{
    Net net;
    std::istringstream in(Ieee14WithEmptyFieldsInUnit2(ReadFile(Ieee14Path())));
    net.ReadRaw(in);
    ASSERT_TRUE(net.Valid);
    // The record of the generator at bus 2, the unit whose line was written with empty fields.
    const auto unit = std::find_if(net.GenRecords.begin(), net.GenRecords.end(),
                                   [](const PTIGenerator& gen) { return gen.I() == 2; });
    ASSERT_NE(unit, net.GenRecords.end());
    ExpectUnit2OfEmptyFieldsCase(*unit);
}

// A record whose first field is empty reads as the same record with 0 there,
// in every section: both cases are accepted, or refused, alike.
TEST(NetConstructionTest, AnEmptyFirstFieldReadsAsZero)
{
    // What the network makes of the case: its refusal or notices and the
    // case as it holds it.
    const auto outcome = [](int line, const std::string& text) {
        // Everything the read produced as one string: the refusal, the console notices and, when
        // the case is valid, the case written back. Two spellings that produce equal strings were
        // read alike.
        ConsoleCapture console;
        Net net;
        std::istringstream in(TextFieldsCase(line, text));
        net.ReadRaw(in);
        std::ostringstream raw;
        if (net.Valid)
            net.PrintRaw(raw);
        return WithoutLine(net.ErrorMessage + "\n" + console.text() + raw.str(), text);
    };
    // Each row is read twice, once with an empty first field and once with a 0 there, and Kind
    // names the row whose two readings differ.
    for (const EmptyFirstField& row : EmptyFirstFields())
        EXPECT_EQ(outcome(row.Line, WithEmptyFirstField(row)), outcome(row.Line, WithZeroFirstField(row)))
            << row.Kind;
}

TEST(NetConstructionTest, MalformedLineIsReportedAndLeavesTheNetworkNotValid)
{
    std::string text = ReadFile(Ieee14Path());
    const std::string::size_type bus5 = text.find("      5, 1,");
    ASSERT_NE(bus5, std::string::npos);
    text.replace(bus5, text.find('\n', bus5) - bus5, "      5, 1,     7.600");
    const std::string path = WriteTempFile("ieee14-malformed.raw", text);

    // The message, naming the file and line, is kept for the caller to
    // report: the console gets it from the caller only.
    ConsoleCapture console;
    Net net(path);
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(net.ErrorMessage, "File: " + path + " line: 8 Error parsing bus data");
    EXPECT_FALSE(net.Valid);
    EXPECT_FALSE(net.Loaded);
    // The read is all or nothing: no bus of the part read before the bad line is kept.
    EXPECT_TRUE(net.Buses.empty());
    EXPECT_TRUE(net.BusRecords.empty());

    // The network may still be loaded from a sound case afterwards.
    std::ifstream sound(Ieee14Path());
    // After a refused read the network is not loaded, so it accepts a new case. A loaded network
    // refuses one, as the solver-settings test shows.
    EXPECT_TRUE(net.ReadRaw(sound));
    EXPECT_TRUE(net.Valid);
    EXPECT_EQ(net.Buses.size(), 14u);
}

// The IEEE 14-bus case cut after its tenth branch (also in the leading blanks
// of the eleventh), or with a negative tap ratio on branch 4-7, is refused
// and nothing of it used; the message names the line.
TEST(NetConstructionTest, CasesCutShortOrWithANegativeRatioAreRefused)
{
    const std::string text = ReadFile(Ieee14Path());
    const std::size_t cut = Ieee14TenthBranchEnd(text);
    const std::string truncated = "Case ends inside its branch data, before the section's end record";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {text.substr(0, cut), "File: (stream) line: 34 " + truncated},
        {text.substr(0, cut + 5), "File: (stream) line: 35 " + truncated},
        {Ieee14WithNegativeRatio(text),
         "File: (stream) line: 32 Error parsing branch data: RATIO is negative in \"      4,      7,'BL',  0.00000,"},
    };
    for (const auto& c : cases) {
        ConsoleCapture console;
        Net net;
        std::istringstream in(c.text);
        EXPECT_FALSE(net.ReadRaw(in));
        // rfind at position 0 is a prefix check: the negative-ratio message goes on to quote the
        // whole record after the expected start.
        EXPECT_EQ(net.ErrorMessage.rfind(c.message, 0), 0u) << net.ErrorMessage;
        EXPECT_EQ(console.text(), "");
        EXPECT_FALSE(net.Valid);
        EXPECT_TRUE(net.Buses.empty());
        EXPECT_TRUE(net.BusRecords.empty());
    }
}

// The IEEE 14-bus case cut right after a section-end line reads as the
// sections it has, and the console says which ones it lacks.
TEST(NetConstructionTest, CasesCutAfterASectionEndSayWhichSectionsTheyLack)
{
    const std::string text = ReadFile(Ieee14Path());
    // The first `count` lines.
    const auto through = [&text](int count) {
        std::size_t end = 0;
        for (int line = 0; line < count; ++line)
            end = text.find('\n', end) + 1;
        return text.substr(0, end);
    };
    const struct {
        std::string text;
        std::size_t gens, branches;
        std::string notice; // after "File: <case>"
    } cases[] = {
        {through(18), 0, 0,
         " line: 18 Case ends without its generator, branch, transformer adjustment, "
         "area interchange, two-terminal DC and switched shunt sections\n"},
        {through(45), 5, 20,
         " line: 45 Case ends without its transformer adjustment, area interchange, "
         "two-terminal DC and switched shunt sections\n"},
        {text, 5, 20, ""},
    };
    for (const auto& c : cases) {
        const std::string path = WriteTempFile("ieee14-cut.raw", c.text);
        ConsoleCapture console;
        const Net net(path);
        // Only a case that lacks sections gets a notice, and the notice is prefixed with the
        // file's path.
        EXPECT_EQ(console.text(), c.notice.empty() ? "" : "File: " + path + c.notice);
        EXPECT_TRUE(net.Valid);
        EXPECT_EQ(net.Buses.size(), 14u);
        EXPECT_EQ(net.GenRecords.size(), c.gens);
        EXPECT_EQ(net.BranchMap.size(), c.branches);
    }
}

TEST(NetConstructionTest, UnreadableCasesAreNotValid)
{
    struct Case {
        const char* name;
        std::string base;
        const char* message;
    };
    // The base stands in the case's first line, "0 <base> / test case" (the
    // slash separates as a blank does); the refusals are those of every
    // reader of line 1.
    for (const Case& c : {Case{"no base", "", "File: (stream) line: 1 System MVA base 'test' is not a number"},
                          Case{"zero base", "0.0", "File: (stream) line: 1 System MVA base '0.0' must be greater than 0"},
                          Case{"negative base", "-100", "File: (stream) line: 1 System MVA base '-100' must be greater than 0"},
                          Case{"no number", "abc", "File: (stream) line: 1 System MVA base 'abc' is not a number"},
                          Case{"text after the number", "16.67abc", "File: (stream) line: 1 System MVA base '16.67abc' is not a number"},
                          Case{"infinite base", "inf", "File: (stream) line: 1 System MVA base 'inf' is not a finite number"},
                          Case{"base out of range", "1e400", "File: (stream) line: 1 System MVA base '1e400' is out of range"},
                          Case{"reciprocal overflows", "1e-320", "File: (stream) line: 1 System MVA base '1e-320' is too small: its reciprocal is not finite"}}) {
        ConsoleCapture console;
        RawCase raw;
        raw.base = c.base;
        raw.buses = {BusLine(1, 3)};
        const auto net = NetFrom(raw);
        EXPECT_EQ(console.text(), "") << c.name;
        EXPECT_EQ(net->ErrorMessage, c.message) << c.name;
        EXPECT_FALSE(net->Valid) << c.name;
        EXPECT_TRUE(net->Buses.empty()) << c.name;
    }

    RawCase zeroBase;
    zeroBase.base = "0.0";
    zeroBase.buses = {BusLine(1, 3)};
    const std::string path = WriteTempFile("zero-base.raw", zeroBase.text());
    // The same zero-base refusal from a file names the file's path where a stream case says
    // "(stream)".
    const Net named(path);
    EXPECT_EQ(named.ErrorMessage, "File: " + path + " line: 1 System MVA base '0.0' must be greater than 0");

    ConsoleCapture console;
    // A file that cannot be opened is refused with a message that names neither file nor line.
    const Net missing(Scratch() / "no-such-case.raw");
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(missing.ErrorMessage, "Could not open file for reading");
    EXPECT_FALSE(missing.Valid);
}

// Line 1 is split as every other record: a comma separates its fields too.
TEST(NetConstructionTest, Line1FieldsAreSeparatedByCommasAndBlanks)
{
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 1, 50.0, 10.0)};
    raw.branches = {BranchLine(1, 2)};
    const std::string text = raw.text();
    // Starts at the first newline and keeps it, so prefixing each line1 replaces only the case's
    // first line.
    const std::string body = text.substr(text.find('\n'));
    // Commas without blanks, a comma with a blank and a trailing comment, and blanks only must all
    // give base 100.
    for (const char* line1 : {"0,100.00", "0, 100.0 / comment", "0 100"}) {
        ConsoleCapture console;
        Net net;
        std::istringstream in(line1 + body);
        EXPECT_TRUE(net.ReadRaw(in)) << line1 << ": " << net.ErrorMessage;
        EXPECT_EQ(net.PBase, 100.0) << line1;
        EXPECT_EQ(net.Buses.size(), 2u) << line1;
    }
}

TEST(NetConstructionTest, SwingBusFirstThenAscendingNumbers)
{
    RawCase raw;
    // Swing bus 2 comes first and the others follow in ascending order, 3, 5, 7, whatever the
    // order of the records.
    raw.buses = {BusLine(5, 1), BusLine(7, 1), BusLine(2, 3), BusLine(3, 1)};
    const auto net = NetFrom(raw);
    EXPECT_EQ(BusNumbers(*net), (std::vector<int>{2, 3, 5, 7}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(net->Buses[k]->Index, k);
        EXPECT_EQ(net->FindBusIndex(net->Buses[k]->GetNumber()), k);
    }
    // A number with no bus gives index -1 from FindBusIndex and has no entry in Glob2IntBNum.
    EXPECT_EQ(net->FindBusIndex(4), -1);
    EXPECT_EQ(net->Glob2IntBNum.count(4), 0u);
}

TEST(NetConstructionTest, SlackBusReports)
{
    {
        ConsoleCapture console;
        RawCase raw;
        raw.buses = {BusLine(4, 1), BusLine(3, 3), BusLine(1, 3)};
        const auto net = NetFrom(raw);
        // The later slack bus is named, with the first, at its line.
        EXPECT_EQ(console.text(),
                  "File: (stream) line: 6 Multiple slack buses found. Bus 1 is a slack bus as well as bus 3.\n");
        EXPECT_EQ(BusNumbers(*net), (std::vector<int>{3, 1, 4}));
        EXPECT_TRUE(net->Valid);
    }
    {
        ConsoleCapture console;
        RawCase raw;
        // With no swing bus the buses keep the order of their records, 9 then 2, and are not
        // sorted.
        raw.buses = {BusLine(9, 1), BusLine(2, 2)};
        const auto net = NetFrom(raw);
        EXPECT_EQ(console.text(), "File: (stream) No swing bus found\n");
        EXPECT_EQ(BusNumbers(*net), (std::vector<int>{9, 2}));
    }
    {
        ConsoleCapture console;
        // A case with no buses at all is still valid; it only gets the swing-bus notice.
        const auto net = NetFrom(RawCase());
        EXPECT_EQ(console.text(), "File: (stream) No swing bus found\n");
        EXPECT_TRUE(net->Valid);
        EXPECT_TRUE(net->Buses.empty());
    }
}

TEST(NetConstructionTest, LoadsComeFromBusRecords)
{
    RawCase raw;
    // Bus 2 has a load of 10 + 5j and bus 3 is type 1, so each gets a load. Buses 1 and 4 are type
    // 3 with zero load, so they get none.
    raw.buses = {BusLine(1, 3), BusLine(2, 2, 10, 5), BusLine(3, 1), BusLine(4, 3, 0, 0)};
    const auto net = NetFrom(raw);
    ASSERT_EQ(net->LoadRecords.size(), 2u);
    const PTILoad& load = net->LoadRecords[0];
    EXPECT_EQ(load.I(), 2);
    EXPECT_EQ(load.ID(), "'1 '");
    EXPECT_EQ(load.PL(), 10);
    EXPECT_EQ(load.QL(), 5);
    EXPECT_EQ(load.STATUS(), 1);
    EXPECT_EQ(load.BusIndex, 1);
    // 10 MW and 5 Mvar over the 100 MVA base give 0.1 + 0.05j at bus 2, which sits at index 1.
    EXPECT_EQ(net->Buses[1]->LoadSum, std::complex<double>(0.1, 0.05));
    EXPECT_EQ(net->LoadRecords[1].I(), 3);
    EXPECT_EQ(net->LoadRecords[1].PL(), 0);
}

TEST(NetConstructionTest, DuplicateElementsAreReportedAndLeftOut)
{
    ConsoleCapture console;
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 2), BusLine(3, 1)};
    raw.gens = {GenLine(2, "'1 '", 10), GenLine(2, "'1 '", 20), GenLine(2, "'2 '", 30)};
    raw.branches = {BranchLine(1, 2), BranchLine(1, 2), BranchLine(2, 1)};
    const auto net = NetFrom(raw);
    // Each named by its line.
    EXPECT_EQ(console.count("File: (stream) line: 9 Duplicate Generator found.\n"), 1);
    EXPECT_EQ(console.count("File: (stream) line: 13 Duplicate Branch found.\n"), 1);
    EXPECT_EQ(net->GenRecords.size(), 3u);
    ASSERT_EQ(net->Buses[1]->Gens.size(), 2u);
    EXPECT_EQ(net->Buses[1]->Gens[0], &net->GenRecords[0]);
    EXPECT_EQ(net->Buses[1]->GenSum, std::complex<double>(0.4, 0.0));

    EXPECT_EQ(net->BranchMap.size(), 2u);
    EXPECT_EQ(net->BranchRecords[1].FromIndex, -1);
    EXPECT_EQ(net->BranchRecords[2].FromIndex, 1);
    EXPECT_EQ(net->BranchRecords[2].ToIndex, 0);
    EXPECT_EQ(net->Buses[0]->Branches.size(), 2u);
}

TEST(NetConstructionTest, AdjustmentRecordsMakeTransformers)
{
    ConsoleCapture console;
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 1), BusLine(3, 1)};
    raw.branches = {BranchLine(1, 2), BranchLine(2, 3)};
    raw.adjustments = {AdjustmentLine(1, 2), AdjustmentLine(1, 3), AdjustmentLine(1, 2)};
    const auto net = NetFrom(raw);
    EXPECT_EQ(console.text(), "File: (stream) line: 13 TransformerAdjustment without Branch data\n"
                              "File: (stream) line: 14 Duplicate transformer data\n");
    ASSERT_EQ(net->Transformers.size(), 1u);
    const PTITransformer* transformer = net->Transformers[0];
    // The transformer refers to the network's own branch and adjustment records without owning
    // them. It replaces the plain branch in BranchMap and in the bus's branch list.
    EXPECT_FALSE(transformer->OwnsRecords());
    EXPECT_EQ(&transformer->BranchPart(), &net->BranchRecords[0]);
    EXPECT_EQ(&transformer->AdjustmentPart(), &net->AdjustmentRecords[0]);
    EXPECT_EQ(net->BranchMap.at({{0, 1}, "'1 '"}), transformer);
    EXPECT_EQ(transformer->FromIndex, 0);
    EXPECT_EQ(transformer->ToIndex, 1);
    EXPECT_EQ(net->Buses[0]->Branches[0], transformer);
}

// Each report names the case and the record's line (the case being a
// stream, "(stream)").
TEST(NetConstructionTest, ElementsAtUnknownBusesAreReportedAndLeftOut)
{
    ConsoleCapture console;
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 1)};
    raw.gens = {GenLine(99, "'1 '")};
    // The record lines are 7 (generator), 10 (second branch), 12 (adjustment) and 16 (shunt),
    // after the empty area and DC sections. Each element at an unknown bus is dropped, and the
    // network stays valid.
    raw.branches = {BranchLine(1, 2), BranchLine(98, 2)};
    raw.adjustments = {AdjustmentLine(1, 97)};
    raw.shunts = {ShuntLine(96, 10)};
    const auto net = NetFrom(raw);
    EXPECT_EQ(console.text(),
              "File: (stream) line: 7 Unknown bus number 99 in generator data\n"
              "File: (stream) line: 10 Unknown bus number 98 in branch data\n"
              "File: (stream) line: 12 Unknown bus number 97 in transformer adjustment data\n"
              "File: (stream) line: 16 Unknown bus number 96 in switched shunt data\n");
    EXPECT_TRUE(net->Valid);
    EXPECT_EQ(net->Glob2IntBNum.size(), 2u);
    EXPECT_TRUE(net->GenMap.empty());
    EXPECT_EQ(net->BranchMap.size(), 1u);
    EXPECT_TRUE(net->ShuntMap.empty());
    EXPECT_TRUE(net->Buses[0]->Gens.empty());
    EXPECT_EQ(net->Buses[0]->Branches.size(), 1u);
    // The dropped generator's record is still held, with BusIndex -1.
    EXPECT_EQ(net->GenRecords[0].BusIndex, -1);
}

// A minus sign on a branch's or an adjustment's bus number marks the
// metered end: the element joins the bus without the sign, and the records
// keep the sign for the raw output.
TEST(NetConstructionTest, MeteredEndsJoinTheBusWithoutTheSign)
{
    ConsoleCapture console;
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 1), BusLine(3, 1)};
    // The key uses bus indexes without the sign, so -3, -1 becomes (2, 0). Three branches give six
    // ends, two at each bus.
    raw.branches = {BranchLine(-1, 2), BranchLine(2, -3), BranchLine(-3, -1)};
    raw.adjustments = {AdjustmentLine(-2, 3)};
    const auto net = NetFrom(raw);
    EXPECT_EQ(console.text(), "");
    ASSERT_EQ(net->BranchMap.size(), 3u);
    EXPECT_EQ(net->BranchMap.count({{0, 1}, "'1 '"}), 1u);
    EXPECT_EQ(net->BranchMap.count({{2, 0}, "'1 '"}), 1u);
    ASSERT_EQ(net->Transformers.size(), 1u);
    EXPECT_EQ(net->BranchMap.at({{1, 2}, "'1 '"}), net->Transformers[0]);
    for (const Bus* bus : net->Buses)
        EXPECT_EQ(bus->Branches.size(), 2u) << "bus " << bus->GetNumber();
    EXPECT_EQ(net->Transformers[0]->GetFromBus(), 2);
    EXPECT_EQ(net->Transformers[0]->GetToBus(), 3);

    std::ostringstream written;
    net->PrintRaw(written);
    const std::string text = written.str();
    // PrintRaw writes each bus number in a six-character field, with its minus sign kept.
    for (const char* ends : {"    -1,     2,", "     2,    -3,", "    -3,    -1,",
                             "    -2,     3,"})
        EXPECT_NE(text.find(ends), std::string::npos) << ends << "\n" << text;
}

TEST(NetConstructionTest, EverySwitchedShuntOfABusCounts)
{
    RawCase raw;
    raw.buses = {BusLine(1, 3), BusLine(2, 1)};
    // BINIT 10 and 25 Mvar become 0.1 and 0.25 per unit, both held in ShuntMap under bus 2's index
    // 1.
    raw.shunts = {ShuntLine(2, 10), ShuntLine(2, 25)};
    const auto net = NetFrom(raw);
    ASSERT_EQ(net->ShuntMap.size(), 2u);
    const auto atBus2 = net->ShuntMap.equal_range(1);
    ASSERT_EQ(std::distance(atBus2.first, atBus2.second), 2);
    EXPECT_EQ(atBus2.first->second, &net->ShuntRecords[0]);
    EXPECT_EQ(std::next(atBus2.first)->second, &net->ShuntRecords[1]);
    EXPECT_EQ(net->ShuntRecords[1].BusIndex, 1);
    EXPECT_DOUBLE_EQ(net->ShuntRecords[1].Susceptance, 0.25);
    EXPECT_EQ(net->Buses[1]->Shunts.size(), 2u);
    // Both add to the diagonal, and both are written back.
    EXPECT_DOUBLE_EQ(net->Y.At(1, 1).imag(), 0.35);
    std::ostringstream written;
    net->PrintRaw(written);
    const std::string text = written.str();
    const std::size_t section = text.find("BEGIN SWITCHED SHUNT DATA\n");
    ASSERT_NE(section, std::string::npos);
    // Counts the newlines from the section header on: the header, two shunt lines and the end
    // line, four in all.
    EXPECT_EQ(std::count(text.begin() + section, text.end(), '\n'), 4) << text;
}

TEST(NetConstructionTest, SolverSettingsAreCopiedAndReadRawRunsOnce)
{
    // The globals are restored right after the read, so the values checked in the net show that
    // the net copied them during the read.
    const NetSettings saved = GlobalNetSettings;
    GlobalNetSettings.NRMaxIter = 7;
    GlobalNetSettings.NRMaxPMis = 0.5;
    GlobalNetSettings.GSMaxQMis = 0.25;
    RawCase raw;
    raw.buses = {BusLine(1, 3)};
    const auto net = NetFrom(raw);
    GlobalNetSettings = saved;
    EXPECT_EQ(net->NRMaxIter, 7);
    EXPECT_EQ(net->NRMaxPMis, 0.5);
    EXPECT_EQ(net->GSMaxQMis, 0.25);

    RawCase other;
    other.buses = {BusLine(1, 3), BusLine(2, 1)};
    std::istringstream in(other.text());
    // A second ReadRaw on a loaded network is refused and keeps the first case's single bus and
    // record.
    EXPECT_FALSE(net->ReadRaw(in));
    EXPECT_EQ(net->Buses.size(), 1u);
    EXPECT_EQ(net->BusRecords.size(), 1u);
}
