// Building a network from raw records: numbering, elements, wiring and the
// mended failure paths.
#include "FlowcoreTestCases.h"

#include "CaseFindings.h"
#include "CommaFirstLines.h"
#include "EmptyFirstFields.h"
#include "Ieee14Edits.h"
#include "Ieee14Faults.h"
#include "RawCaseRecords.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

using namespace flowcore_test;

namespace {

std::vector<int> BusNumbers(const Net& net)
{
    std::vector<int> numbers;
    for (const Bus& bus : net.Buses())
        numbers.push_back(bus.I());
    return numbers;
}

TEST(ReadPTI, SwingBusFirstThenByNumber)
{
    RawCase c;
    c.buses = {BusLine(30, 1), BusLine(10, 3), BusLine(20, 1)};
    auto net = ReadNet(c);
    EXPECT_EQ(BusNumbers(*net), (std::vector<int>{10, 20, 30}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(net->Buses()[i].Index, i);
    EXPECT_EQ(net->Swing(), 0);
    EXPECT_EQ(net->Int2GlobBNum(), (std::map<int, int>{{0, 10}, {1, 20}, {2, 30}}));
    EXPECT_EQ(net->Glob2IntBNum(), (std::map<int, int>{{10, 0}, {20, 1}, {30, 2}}));

    // The swing bus need not have the lowest number.
    c.buses = {BusLine(30, 3), BusLine(10, 1), BusLine(20, 2)};
    net = ReadNet(c);
    EXPECT_EQ(BusNumbers(*net), (std::vector<int>{30, 10, 20}));
}

// The first swing record in file order is the swing bus; a later one is
// reported at its line (the records are sorted by number first) and stays a
// bus of its own, with its elements.
TEST(ReadPTI, FirstSwingRecordWinsAndALaterOneStaysABus)
{
    RawCase c;
    c.buses = {BusLine(7, 3), BusLine(5, 3, 10, 0), BusLine(9, 1)};
    c.gens = {GenLine(5, "'1 '", 10, 0)};
    testing::internal::CaptureStderr();
    auto net = ReadNet(c);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "File: (stream) line: 5 More than one reference bus found. Bus 5 is a reference bus as well "
              "as bus 7.\n");
    EXPECT_EQ(BusNumbers(*net), (std::vector<int>{7, 5, 9}));
    EXPECT_EQ(net->Swing(), 0);
    ASSERT_EQ(net->Gens().size(), 1u);
    EXPECT_EQ(net->Gens()[0].BusIndex, 1);
    EXPECT_EQ(net->Buses()[1].GenPtrs.size(), 1u);
    ASSERT_EQ(net->Loads().size(), 1u);
    EXPECT_EQ(net->Loads()[0].BusIndex, 1);

    // The IEEE 14-bus case with bus 2 of type 3 too keeps its 14 buses and
    // the losses of the case as solved with bus 2 a load bus.
    std::string text = Ieee14Text();
    const std::size_t bus2 = text.find("\n      2, 2,");
    ASSERT_NE(bus2, std::string::npos);
    text[bus2 + 10] = '3';
    std::istringstream in(text);
    testing::internal::CaptureStderr();
    Net ieee14(in);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "File: (stream) line: 5 More than one reference bus found. Bus 2 is a reference bus as well "
              "as bus 1.\n");
    ASSERT_EQ(ieee14.Buses().size(), 14u);
    EXPECT_EQ(ieee14.Buses()[0].I(), 1);
    ASSERT_LT(ieee14.NewtonRaphson(), ieee14.NRMaxIter());
    EXPECT_NEAR(ieee14.TotalLoss().real() * 100.0, 13.392, 0.001);
}

// Signs (+1 or -1) of the from and to numbers of the line 2-3, the shifter
// 1-3 and its adjustment record.
struct MeteredEnds {
    int lineI, lineJ, shifterI, shifterJ, adjustmentI, adjustmentJ;
};

// Swing 1, generator bus 2, load bus 3; lines 1-2 and 2-3 and a 4 degree
// shifter 1-3 with its adjustment record, built by ReadPTI from records
// whose bus numbers carry the signs of e.
std::unique_ptr<Net> MeteredEndNet(const MeteredEnds& e)
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.02), BusLine(2, 2, 0, 0, 0, 0, 1.01), BusLine(3, 1, 90, 30)};
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 40, 0)};
    c.branches = {BranchLine(1, 2, 0.02, 0.06, 0.03), BranchLine(2, 3, 0.06, 0.18, 0.02),
                  BranchLine(1, 3, 0.0, 0.2, 0.0, 1.0, 4.0)};
    c.adjustments = {AdjustmentLine(1, 3, 10.0, -10.0, 60.0, 40.0, 1.0)};
    std::istringstream in(c.Text());
    RawCaseRecords r;
    r.Parse(in);
    r.branches[1].I() *= e.lineI;
    r.branches[1].J() *= e.lineJ;
    r.branches[2].I() *= e.shifterI;
    r.branches[2].J() *= e.shifterJ;
    r.adjustments[0].I() *= e.adjustmentI;
    r.adjustments[0].J() *= e.adjustmentJ;
    auto net = std::make_unique<Net>();
    net->ReadPTI(r.buses, r.gens, r.branches, r.shunts, r.adjustments, r.base);
    return net;
}

TEST(ReadPTI, NegativeMeteredEndNumbersNameTheSameBuses)
{
    auto reference = MeteredEndNet({1, 1, 1, 1, 1, 1});
    const int iterations = reference->NewtonRaphson();
    ASSERT_LT(iterations, reference->NRMaxIter());
    for (const MeteredEnds& e : {MeteredEnds{1, -1, 1, 1, 1, 1}, MeteredEnds{-1, 1, 1, 1, 1, 1},
                                 MeteredEnds{1, 1, -1, 1, 1, 1}, MeteredEnds{1, 1, 1, 1, 1, -1},
                                 MeteredEnds{-1, 1, 1, -1, -1, 1}}) {
        const std::string which = std::to_string(e.lineI) + std::to_string(e.lineJ) + std::to_string(e.shifterI) +
                                  std::to_string(e.shifterJ) + std::to_string(e.adjustmentI) +
                                  std::to_string(e.adjustmentJ);
        auto net = MeteredEndNet(e);
        ASSERT_EQ(net->Buses()[2].BranchPtrs.size(), 2u) << which;
        EXPECT_EQ(net->NewtonRaphson(), iterations) << which;
        for (int bus = 1; bus <= 3; ++bus)
            EXPECT_EQ(net->GetVolt(bus), reference->GetVolt(bus)) << which;
        EXPECT_EQ(net->Buses()[0].Flows, reference->Buses()[0].Flows) << which;
        net->DCFlow();
        EXPECT_EQ(net->DCFLOW()[1][0], 2.0) << which;
        EXPECT_EQ(net->DCFLOW()[1][1], 3.0) << which;
    }
}

TEST(ReadPTI, CaseWithoutSwingBusIsReportedAndLeavesNoBuses)
{
    RawCase c;
    c.buses = {BusLine(1, 1), BusLine(2, 2)};
    c.branches = {BranchLine(1, 2, 0.01, 0.1)};
    testing::internal::CaptureStderr();
    auto net = ReadNet(c);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(net->Buses().empty());
    EXPECT_TRUE(net->Glob2IntBNum().empty());
    testing::internal::CaptureStderr();
    EXPECT_EQ(net->NewtonRaphson(), net->NRMaxIter());
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(net->NRFailed());
}

TEST(ReadPTI, LoadsComeFromLoadedBusesAndCarryTheBusName)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1, 0, 0), BusLine(3, 1, 0, 12, 0, 0, 1, 0, "'LOADQ'"),
               BusLine(4, 1, 30, 10, 0, 0, 1, 0, "'LOADPQ'")};
    auto net = ReadNet(c);
    ASSERT_EQ(net->Loads().size(), 2u);
    const Load& q = net->Loads()[0];
    EXPECT_EQ(q.I(), 3);
    EXPECT_EQ(q.ID(), "'LOADQ'");
    EXPECT_EQ(q.BusIndex, 2);
    EXPECT_EQ(q.SP, std::complex<double>(0.0, 0.12));
    EXPECT_EQ(q.STATUS(), 1);
    EXPECT_EQ(net->Loads()[1].SP, std::complex<double>(0.3, 0.1));
    EXPECT_EQ(net->Buses()[3].LoadPtrs.size(), 1u);
}

TEST(ReadPTI, GeneratorsAreGroupedByBusAndFlaggedWhenFixed)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 2), BusLine(3, 2)};
    c.gens = {GenLine(3, "'A '", 10, 0), GenLine(1, "'B '", 20, 0, 50, -50, 40, 40),
              GenLine(2, "'C '", 30, 0), GenLine(1, "'D '", 40, 0)};
    auto net = ReadNet(c);
    std::vector<std::string> ids;
    for (const Generator& gen : net->Gens())
        ids.push_back(gen.ID());
    EXPECT_EQ(ids, (std::vector<std::string>{"'B '", "'D '", "'C '", "'A '"}));
    EXPECT_FALSE(net->Gens()[0].Dispatchable);
    EXPECT_TRUE(net->Gens()[1].Dispatchable);
    EXPECT_DOUBLE_EQ(net->Gens()[0].PMax, 0.4);
    EXPECT_DOUBLE_EQ(net->Buses()[0].GenSum.real(), 0.6);
}

// An empty field reads as 0 in its place: no later field of the record moves.
TEST(ReadPTI, AnEmptyFieldReadsAsZeroAndMovesNoOther)
{
    std::istringstream in(Ieee14WithEmptyFieldsInUnit2(Ieee14Text()));
    const Net net(in);
    const auto unit = std::find_if(net.Gens().begin(), net.Gens().end(),
                                   [](const Generator& gen) { return gen.I() == 2; });
    ASSERT_NE(unit, net.Gens().end());
    ExpectUnit2OfEmptyFieldsCase(*unit);
}

// A record whose first field is empty reads as the same record with 0 there,
// in every section: both cases are accepted, or refused, alike.
TEST(ReadPTI, AnEmptyFirstFieldReadsAsZero)
{
    // What the network makes of the case: its refusal or notices and the
    // case as it holds it.
    const auto outcome = [](int line, const std::string& text) {
        std::istringstream in(TextFieldsCase(line, text));
        testing::internal::CaptureStderr();
        Net net(in);
        std::ostringstream raw;
        net.PrintRaw(raw);
        return WithoutLine(testing::internal::GetCapturedStderr() + raw.str(), text);
    };
    for (const EmptyFirstField& row : EmptyFirstFields())
        EXPECT_EQ(outcome(row.Line, WithEmptyFirstField(row)), outcome(row.Line, WithZeroFirstField(row)))
            << row.Kind;
}

// A bus line that begins with a comma refuses the case at its line, keeping
// nothing; a record left out for its bus 0 is named by the file and line.
TEST(ReadPTI, ALineThatBeginsWithACommaIsNamedByItsFileAndLine)
{
    const TestFolder folder;
    std::string path = folder / "case.raw";
    for (const CommaFirstLine& row : CommaFirstLines()) {
        std::ofstream(path) << CommaFirstLineCase(row);
        const std::string place = "File: " + path + " line: " + std::to_string(row.Line) + " ";
        testing::internal::CaptureStderr();
        Net net(path);
        const std::string said = testing::internal::GetCapturedStderr();
        if (row.Refused) {
            EXPECT_EQ(said, place + CommaFirstBusRefusal(row) + "\n") << row.Line;
            // No title, record or section-end line is left to print.
            std::ostringstream raw;
            net.PrintRaw(raw);
            EXPECT_EQ(raw.str(), std::string(10, '\n')) << row.Line;
            continue;
        }
        const std::string notice =
            row.FlowcoreKind ? place + "Unknown bus 0 in " + row.FlowcoreKind + " record skipped.\n" : "";
        EXPECT_EQ(said, notice) << row.Line;
        EXPECT_EQ(net.Buses().size(), 3u) << row.Line;
    }
}

// A host's bus record numbered below 1 is refused as a raw case refuses it at
// its line: a bus 0 would end the bus section, and no reader takes a negative
// number back. The swing bus's record is refused as any other.
TEST(ReadPTI, AHostBusNumberedBelow1IsRefused)
{
    for (const int number : {0, -2, INT_MIN}) {
        for (const std::size_t record : {0u, 1u}) {
            RawCaseRecords records;
            std::istringstream in(TwoBusCase().Text());
            records.Parse(in);
            records.buses[record].I() = number;
            testing::internal::CaptureStderr();
            Net net;
            EXPECT_FALSE(net.ReadPTI(records.buses, records.gens, records.branches,
                                     records.shunts, records.adjustments, records.base));
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      " Invalid bus number: " + std::to_string(number) + "\n")
                << record;
            EXPECT_TRUE(net.Buses().empty());
        }
    }
}

TEST(ReadPTI, PhaseShiftersTakeAngleAndAdmittanceOfTheirTransformer)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1), BusLine(3, 1)};
    c.branches = {BranchLine(1, 2, 0.0, 0.1, 0, 1.0, 10.0), BranchLine(2, 3, 0.0, 0.2, 0, 0.0, 5.0),
                  BranchLine(1, 2, 0.0, 0.5, 0, 1.0, 20.0)};
    c.adjustments = {AdjustmentLine(1, 2, 30, -30, 60, 40, 1), AdjustmentLine(2, 3, 30, -30, 60, 40, 1)};
    auto net = ReadNet(c);
    // Both transformers 1-2 '1 ' write the first entry, the later one winning
    // (the shifter turns that one); the branch 2-3 of RATIO 0 (a unity ratio)
    // and 5 degrees writes the second. Checked through the flows, in which
    // each transformer keeps its own angle until the shifter is stepped.
    net->LineFlows();
    const Bus& one = net->Buses()[0];
    ASSERT_EQ(one.Flows.size(), 2u);
    // Flat voltages: the shift alone drives the flow over each branch between
    // buses 1 and 2, |S| = |1 - e^(-j angle)| / X.
    auto shift = [](double angle) { return std::abs(1.0 - std::polar(1.0, -DegToRad(angle))); };
    EXPECT_NEAR(std::abs(one.Flows[0]), shift(10.0) / 0.1, 1e-9);
    EXPECT_NEAR(std::abs(one.Flows[1]), shift(20.0) / 0.5, 1e-9);
    const double shift23 = std::abs(1.0 - std::polar(1.0, -DegToRad(5.0)));
    EXPECT_NEAR(std::abs(net->Buses()[1].Flows[1]), shift23 / 0.2, 1e-9);
}

TEST(ReadPTI, UnknownBusesAreReportedAndTheirRecordsSkipped)
{
    RawCase c = TwoBusCase();
    c.gens.push_back(GenLine(99, "'1 '", 10, 0));
    c.branches.push_back(BranchLine(2, 98, 0.01, 0.1));
    c.shunts = {ShuntLine(97, 10.0)};
    testing::internal::CaptureStderr();
    auto net = ReadNet(c);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("99"), std::string::npos);
    EXPECT_NE(err.find("98"), std::string::npos);
    EXPECT_NE(err.find("97"), std::string::npos);
    EXPECT_EQ(net->Gens().size(), 1u);
    EXPECT_EQ(net->Buses()[0].GenPtrs.size(), 1u);
    EXPECT_EQ(net->Buses()[1].BranchPtrs.size(), 1u);
    EXPECT_EQ(net->Glob2IntBNum().size(), 2u);
}

TEST(ReadPTI, SecondBuildStartsAfreshAndOwnsItsShunts)
{
    Net net;
    std::vector<PTIBus> buses(2);
    buses[0].I() = 1;
    buses[0].IDE() = 3;
    buses[1].I() = 2;
    std::vector<PTIGenerator> gens(1);
    std::vector<PTIBranch> branches(1);
    branches[0].I() = 1;
    branches[0].J() = 2;
    branches[0].R() = 0.01;
    branches[0].X() = 0.1;
    std::vector<PTISwitchedShunt> shunts(1);
    shunts[0].I() = 2;
    shunts[0].BINIT() = 10.0;
    std::vector<PTITransformerAdjustment> adjustments(1);
    adjustments[0].I() = 1;
    adjustments[0].J() = 2;

    ASSERT_TRUE(net.ReadPTI(buses, gens, branches, shunts, adjustments, 100.0));
    ASSERT_TRUE(net.ReadPTI(buses, gens, branches, shunts, adjustments, 100.0));
    EXPECT_EQ(net.Buses().size(), 2u);
    EXPECT_EQ(net.Glob2IntBNum().size(), 2u);
    ASSERT_EQ(net.Buses()[1].ShuntPtrs.size(), 1u);
    EXPECT_NE(net.Buses()[1].ShuntPtrs[0], &shunts[0]);
    shunts.clear();
    shunts.shrink_to_fit();
    net.Buses()[1].PerUnit();
    EXPECT_DOUBLE_EQ(net.Buses()[1].BShunt, 0.1);
}

TEST(ReadPTI, EveryElementIsOnTheCaseBase)
{
    RawCase c = TwoBusCase();
    c.base = 50.0;
    c.buses[0] = BusLine(1, 3, 0, 0, 5, 10);
    auto net = ReadNet(c);
    EXPECT_EQ(net->PBase(), 50.0);
    EXPECT_EQ(net->Buses()[0].MVABase, 50.0);
    EXPECT_DOUBLE_EQ(net->Buses()[0].YShunt.real(), 0.1);
    EXPECT_DOUBLE_EQ(net->G()[0][0], 0.1 + (1.0 / std::complex<double>(0.01, 0.1)).real());
    EXPECT_EQ(net->Loads()[0].SP, std::complex<double>(1.0, 0.4));
}

}  // namespace

namespace {

// Networks that no solution can hold are refused whole, with every cause
// reported: a branch from a bus to itself, one of zero impedance, and (from
// a host's own records) two buses of one number.
TEST(ReadPTI, UnsolvableNetworksAreRefusedWithTheirCauses)
{
    RawCase c;
    c.buses = {BusLine(1, 3), BusLine(2, 1, 60, 0), BusLine(3, 1)};
    c.branches = {BranchLine(1, 2, 0.0, 0.1), BranchLine(2, 2, 0.01, 0.1), BranchLine(2, 3, 0.0, 0.0)};
    testing::internal::CaptureStderr();
    auto net = ReadNet(c);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "File: (stream) line: 10 Branch 2 - 2 '1 ' joins a bus to itself.\n"
              "File: (stream) line: 11 Branch 2 - 3 '1 ' has zero impedance.\n");
    EXPECT_TRUE(net->Buses().empty());
    EXPECT_TRUE(net->Glob2IntBNum().empty());

    c.branches = {BranchLine(1, 2, 0.0, 0.1)};
    RawCaseRecords records;
    std::istringstream in(c.Text());
    records.Parse(in);
    records.buses[2].I() = 2;
    Net host;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host.ReadPTI(records.buses, records.gens, records.branches, records.shunts,
                              records.adjustments, records.base));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " Duplicate bus number 2.\n");
    EXPECT_TRUE(host.Buses().empty());
}

// The IEEE 14-bus case cut after its tenth branch, also in the leading blanks
// of the eleventh, and the case with a negative tap ratio on branch 4-7 are
// refused at reading, naming the section or the record, and leave no buses.
TEST(ReadPTI, CasesCutShortOrWithANegativeRatioAreRefused)
{
    const std::string text = Ieee14Text();
    const std::size_t cut = Ieee14TenthBranchEnd(text);
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {text.substr(0, cut), "Case ends inside its branch data, before the section's end record\n"},
        {text.substr(0, cut + 5), "Case ends inside its branch data, before the section's end record\n"},
        {Ieee14WithNegativeRatio(text), "Error parsing branch data: RATIO is negative in \"      4,      7,"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        testing::internal::CaptureStderr();
        const Net net(in);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("File: (stream) line: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_TRUE(net.Buses().empty()) << c.message;
    }
}

// A line 1 that gives no usable base refuses the case, naming the case and
// line 1 with the raw case reader's message, as the main model does: the
// network has no buses and a power flow fails. Its fields are split as every
// record's, commas included.
TEST(ReadPTI, ALine1WithoutAUsableBaseRefusesTheCase)
{
    std::string body = TwoBusCase().Text();
    body.erase(0, body.find('\n'));
    const struct {
        const char* line1;
        const char* message;
    } refused[] = {
        {"0 / NO BASE", "System MVA base 'NO' is not a number"},
        {"0 16.67abc", "System MVA base '16.67abc' is not a number"},
        {"0 nan", "System MVA base 'nan' is not a number"},
        {"0 inf", "System MVA base 'inf' is not a finite number"},
        {"0 1e400", "System MVA base '1e400' is out of range"},
        {"0 -5", "System MVA base '-5' must be greater than 0"},
        {"0 1e-320", "System MVA base '1e-320' is too small: its reciprocal is not finite"},
    };
    for (const auto& c : refused) {
        std::istringstream in(c.line1 + body);
        testing::internal::CaptureStderr();
        Net net(in);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "File: (stream) line: 1 " + std::string(c.message) + "\n")
            << c.line1;
        EXPECT_TRUE(net.Buses().empty()) << c.line1;
        testing::internal::CaptureStderr();
        net.NewtonRaphson();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(net.NRFailed()) << c.line1;
    }
    const TestFolder folder;
    std::string path = folder / "text-after-base.raw";
    std::ofstream(path) << "0 100.5.3" << body;
    testing::internal::CaptureStderr();
    Net named(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "File: " + path + " line: 1 System MVA base '100.5.3' is not a number\n");
    EXPECT_TRUE(named.Buses().empty());

    for (const char* line1 : {"0,100.00", "0, 100.0 / comment"}) {
        std::istringstream in(line1 + body);
        Net net(in);
        EXPECT_EQ(net.PBase(), 100.0) << line1;
        EXPECT_EQ(net.Buses().size(), 2u) << line1;
    }
}

// The first `count` lines of text, written to a file of folder.
std::string WriteFirstLines(const std::string& text, int count, const TestFolder& folder, const std::string& name)
{
    std::size_t end = 0;
    for (int line = 0; line < count; ++line)
        end = text.find('\n', end) + 1;
    const std::string path = folder / name;
    std::ofstream(path) << text.substr(0, end);
    return path;
}

// A raw case file's errors name the file and the line.
TEST(ReadPTI, ErrorsNameTheFileAndTheLine)
{
    const TestFolder folder;
    std::string path = WriteFirstLines(Ieee14Text(), 34, folder, "ieee14-in-branches.raw");
    testing::internal::CaptureStderr();
    const Net net(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "File: " + path + " line: 34 Case ends inside its branch data, before the section's end record\n");
    EXPECT_TRUE(net.Buses().empty());
}

// The IEEE 14-bus case cut right after its branch section is read as it
// stands, and the error stream says which sections it lacks.
TEST(ReadPTI, ACaseCutAfterASectionEndSaysWhichSectionsItLacks)
{
    const TestFolder folder;
    std::string path = WriteFirstLines(Ieee14Text(), 45, folder, "ieee14-after-branches.raw");
    testing::internal::CaptureStderr();
    Net net(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "File: " + path + " line: 45 Case ends without its transformer adjustment, area interchange, "
              "two-terminal DC and switched shunt sections\n");
    EXPECT_EQ(net.Buses().size(), 14u);
    EXPECT_EQ(net.Gens().size(), 5u);
}

// What the build finds in a case, read from a file and from a stream, is
// named by the file (or "(stream)") and the record's line; the case's own
// finding by the file alone. A refused case keeps no bus.
TEST(ReadPTI, EachFindingOfTheBuildNamesTheCaseAndTheRecordsLine)
{
    const TestFolder folder;
    std::string path = folder / "case.raw";
    for (const CaseFinding& row : CaseFindings()) {
        const std::string text = CaseFindingText(row);
        std::ofstream(path) << text;
        testing::internal::CaptureStderr();
        const Net fromFile(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), CaseFindingPlaced(row, path, row.FlowcoreText) + "\n")
            << row.Name;
        EXPECT_EQ(fromFile.Buses().empty(), row.FlowcoreRefuses) << row.Name;

        std::istringstream in(text);
        testing::internal::CaptureStderr();
        const Net fromStream(in);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  CaseFindingPlaced(row, "(stream)", row.FlowcoreText) + "\n")
            << row.Name;
        EXPECT_EQ(fromStream.Buses().empty(), row.FlowcoreRefuses) << row.Name;
    }
}

// A directory opens but reads as nothing: it is refused as a raw case file.
TEST(ReadPTI, ADirectoryIsNoRawCaseFile)
{
    const TestFolder folder;
    std::string directory = folder.path();
    testing::internal::CaptureStderr();
    Net net(directory);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open raw case file " + directory + "\n");
    EXPECT_TRUE(net.Buses().empty());
}

}  // namespace
