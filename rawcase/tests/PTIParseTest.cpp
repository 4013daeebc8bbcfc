/*
 * Tests for reading raw cases from text streams and writing them back. RawCase wraps
 * RawCaseRecords: parse feeds a string to Parse through an istringstream, and print collects what
 * Print writes. The tests check section contents, the case base, line ends, chunked and
 * forward-only reading, cut or failing input, error texts under the Exit and Throw policies, the
 * case and line named by PTICaseScope, and round trips through Print. Several tests switch the
 * process-wide error policy to Throw and must set it back to Exit, because the death tests and
 * every parse left unguarded rely on a failure exiting.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>
#include <rawcase/PTIParseRecords.h>
#include <rawcase/rawcase.h>

#include "FailingStream.h"
#include "RawCaseRecords.h"
#include "RecordTestSupport.h"
#include "TestData.h"

namespace {

// One case read from and written to text; the base starts out of range so
// that a reader which leaves it alone is seen.
struct RawCase : RawCaseRecords {
    // Refused bases are expected to read as 0, so the reader must write 0 itself and not just
    // leave the base at -1.
    RawCase() { base = -1.0; }

    // Parse appends to the vectors already held. Under the Throw policy a refused record throws
    // out of this helper before the check runs; under Exit it ends the process.
    void parse(const std::string& text)
    {
        std::istringstream in(text);
        EXPECT_TRUE(Parse(in));
    }

    // When Print refuses a case it returns false, which is recorded as a failure here, and the
    // returned text is empty.
    std::string print() const
    {
        std::ostringstream out;
        EXPECT_TRUE(Print(out));
        return out.str();
    }
};

// Binary mode keeps "\r\n" line ends for the parser to handle. A file that cannot be opened yields
// an empty string, which callers test for.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// getline splits only at '\n', so a trailing '\r' stays on its line, and a last line end adds no
// empty element.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The section-end lines of a case with no records.
const std::string SectionEnds = "0 / END OF BUS DATA\n"
                                "0 / END OF GENERATOR DATA\n"
                                "0 / END OF BRANCH DATA\n"
                                "0 / END OF TRANSFORMER ADJUSTMENT DATA\n"
                                "0 / END OF AREA DATA\n"
                                "0 / END OF TWO-TERMINAL DC DATA\n"
                                "0 / END OF SWITCHED SHUNT DATA\n";

const std::string Titles = "0 100.0 / CASE\nTITLE ONE\nTITLE TWO\n";

const std::string BusA = "1,3,0,0,0,0,1,1.06,0,'BUS A',138,1";
const std::string BusB = "2,1,21.7,12.7,0,0,1,1.045,-4.98,'BUS B',138,1";
// The generator names its bus by the quoted name 'BUS A', not by its number, so reading it needs
// the name registered when the bus was read.
const std::string GenAtA = "'BUS A','1',232.4,-16.9,99,-99,1.06,0,100,0,1,0,0,1,1,100,300,0";

// A case with one record in every section, the two-terminal DC line included.
const std::string FullCase =
    Titles + BusA + "\n" + BusB + "\n0 / END OF BUS DATA\n" + GenAtA +
    "\n0 / END OF GENERATOR DATA\n"
    "1,2,'1',0.01,0.06,0.05,100,110,120,0.978,1.5,0,0,0,0,1\n"
    "0 / END OF BRANCH DATA\n"
    "1,2,'1',2,1.1,0.9,1.05,0.95,0.0125,0\n"
    "0 / END OF TRANSFORMER ADJUSTMENT DATA\n"
    "1,1,0.0,3.0,'AREA ONE'\n"
    "0 / END OF AREA DATA\n"
    "1,1,5.0,100.0,500.0,400.0,0.5,0.1,'R'\n"
    "1,2,20.0,5.0,0.1,2.0,230.0,0.9,1.0,1.2,0.8,0.01\n"
    "2,2,25.0,15.0,0.2,3.0,220.0,0.95,1.05,1.3,0.7,0.02\n"
    "0 / END OF TWO-TERMINAL DC DATA\n"
    "2,1,1.05,0.95,0,1.0,19.0,2,9.5,1,4.0\n"
    "0 / END OF SWITCHED SHUNT DATA\n";

TEST(PTIParse, ReadsEverySectionAndRegistersBusNames)
{
    RawCase c;
    c.parse(FullCase);
    EXPECT_DOUBLE_EQ(c.base, 100.0);
    ASSERT_EQ(c.header.size(), 10u);
    EXPECT_EQ(c.header[1], "TITLE ONE");
    EXPECT_EQ(c.header[9], "0 / END OF SWITCHED SHUNT DATA");
    ASSERT_EQ(c.buses.size(), 2u);
    ASSERT_EQ(c.gens.size(), 1u);
    EXPECT_EQ(c.gens[0].I(), 1);
    EXPECT_EQ(c.branches.size(), 1u);
    EXPECT_EQ(c.adjustments.size(), 1u);
    EXPECT_EQ(c.areas.size(), 1u);
    ASSERT_EQ(c.dcLines.size(), 1u);
    EXPECT_EQ(c.dcLines[0].IPI(), 2);
    ASSERT_EQ(c.shunts.size(), 1u);
    EXPECT_EQ(c.shunts[0].noBlocks(), 2);
    EXPECT_EQ(BName2BNum.at("'BUS B'"), 2);
    EXPECT_EQ(BNum2BName.at(1), "'BUS A'");
}

// The first print may change record layout, so the test compares the second print with the first
// rather than with FullCase: after one pass the text must be a fixed point.
TEST(PTIParse, PrintedCaseParsesToTheSameRecords)
{
    RawCase first;
    first.parse(FullCase);
    const std::string printed = first.print();
    RawCase second;
    second.parse(printed);
    EXPECT_EQ(second.header, first.header);
    EXPECT_EQ(second.print(), printed);
    EXPECT_EQ(second.dcLines.size(), 1u);
}

// The base is the second field of line 1, split as a bus record is (blanks,
// tabs and commas) in the text before its first slash; it must be a real
// number as a whole, finite, above 0 and with a finite reciprocal. A refused
// base reads as 0 and says why, quoting the field as written. Line 1 is kept
// as read.
TEST(PTIParse, CaseBaseIsTheWholeSecondFieldOfLine1)
{
    // Refusals are built as "System MVA base '<field>' <why>". The quoted case "'100'" is written
    // out in full because its field keeps its quotes.
    const std::string missing = "System MVA base is missing";
    const auto refused = [](const char* field, const char* why) {
        return "System MVA base '" + std::string(field) + "' " + why;
    };
    const char* const noNumber = "is not a number";
    const char* const notAbove0 = "must be greater than 0";
    const struct {
        const char* line;
        double base;
        std::string problem;
    } cases[] = {
        {"0 100", 100.0, ""},
        {"0 100.0", 100.0, ""},
        {"0 100.", 100.0, ""},
        {"0  100.000", 100.0, ""},
        {"0,100.00", 100.0, ""},
        {"0, 100.0 / comment", 100.0, ""},
        {" 0 ,100.00/comment", 100.0, ""},
        {"0\t250/\t12.16.2026\t3:22:15 pm", 250.0, ""},
        {"0 100, 33, 0 / PSS/E-23", 100.0, ""},
        {"0 16.67", 16.67, ""},
        {"0\t0.5 / X", 0.5, ""},
        {"0 .5", 0.5, ""},
        {"0 1e2", 100.0, ""},
        {"0 +16.67", 16.67, ""},
        {"0 1e-308", 1e-308, ""},
        {"", 0.0, missing},
        {"0", 0.0, missing},
        {"0,", 0.0, missing},
        {"0 / 100", 100.0, ""},
        {"0/50", 50.0, ""},
        {"0 100/50", 100.0, ""},
        {"0,,100", 0.0, missing},
        {"0 16.67abc", 0.0, refused("16.67abc", noNumber)},
        {"0 100.5.3", 0.0, refused("100.5.3", noNumber)},
        {"0 1e2x", 0.0, refused("1e2x", noNumber)},
        {"0 2.5e", 0.0, refused("2.5e", noNumber)},
        {"0 abc", 0.0, refused("abc", noNumber)},
        {"0 .", 0.0, refused(".", noNumber)},
        {"0 +", 0.0, refused("+", noNumber)},
        {"0 --5", 0.0, refused("--5", noNumber)},
        {"0 +-5", 0.0, refused("+-5", noNumber)},
        {"0 0x10", 0.0, refused("0x10", noNumber)},
        {"0 '100'", 0.0, "System MVA base '100' is not a number"},
        {"0 nan", 0.0, refused("nan", noNumber)},
        {"0 inf", 0.0, refused("inf", "is not a finite number")},
        {"0 -inf", 0.0, refused("-inf", "is not a finite number")},
        {"0 1e400", 0.0, refused("1e400", "is out of range")},
        {"0 -1e400", 0.0, refused("-1e400", "is out of range")},
        {"0 1e-400", 0.0, refused("1e-400", "is out of range")},
        {"0 0", 0.0, refused("0", notAbove0)},
        {"0 -0.0", 0.0, refused("-0.0", notAbove0)},
        {"0 -100", 0.0, refused("-100", notAbove0)},
        {"0 1e-320", 0.0, refused("1e-320", "is too small: its reciprocal is not finite")},
    };
    for (const auto& k : cases) {
        const PTISystemBase base = PTICaseBase(k.line);
        EXPECT_EQ(base.value, k.base) << k.line;
        EXPECT_EQ(base.problem, k.problem) << k.line;
        RawCase c;
        c.parse(std::string(k.line) + "\n\n\n" + SectionEnds);
        EXPECT_EQ(c.base, k.base) << k.line;
        ASSERT_FALSE(c.header.empty());
        EXPECT_EQ(c.header[0], k.line);
        EXPECT_EQ(Lines(c.print()).at(0), k.line);
    }
}

TEST(PTIParse, EmptyCaseGivesTenHeaderLinesAndNoRecords)
{
    RawCase c;
    c.parse(Titles + SectionEnds);
    EXPECT_EQ(c.header.size(), 10u);
    EXPECT_TRUE(c.buses.empty() && c.gens.empty() && c.branches.empty() &&
                c.adjustments.empty() && c.areas.empty() && c.dcLines.empty() &&
                c.shunts.empty());
    // Header lines are written as read, so a case with no records prints back byte for byte.
    EXPECT_EQ(c.print(), Titles + SectionEnds);
}

TEST(PTIParse, SkipsEmptyLinesAndReadsWindowsLineEnds)
{
    RawCase plain;
    plain.parse(FullCase);

    // Lines drops only the '\n', so adding "\r\n" to each line turns FullCase into a case with
    // Windows line ends, which must print the same.
    std::string crlf;
    for (const std::string& line : Lines(FullCase))
        crlf += line + "\r\n";
    RawCase windows;
    windows.parse(crlf);
    EXPECT_EQ(windows.print(), plain.print());

    RawCase marked;
    marked.parse("\xEF\xBB\xBF" + FullCase);
    EXPECT_EQ(marked.print(), plain.print());
    EXPECT_DOUBLE_EQ(marked.base, 100.0);

    // Blank lines, lines of blanks and tabs, and lines of '#' are skipped between records. The
    // section-end line "  #0 / END OF BUS DATA" still ends the bus section and is kept verbatim as
    // header[3]; the substr drops the plain bus end line that it replaces.
    RawCase padded;
    padded.parse(Titles + "\n  \t\n" + BusA + "\n # ##\n\r\n\r\n" + "  #0 / END OF BUS DATA\n" +
                 "\n" + SectionEnds.substr(SectionEnds.find('\n') + 1));
    EXPECT_EQ(padded.buses.size(), 1u);
    ASSERT_EQ(padded.header.size(), 10u);
    EXPECT_EQ(padded.header[3], "  #0 / END OF BUS DATA");
}

TEST(PTIParse, TitleLinesAreKeptEvenWhenBlank)
{
    RawCase c;
    c.parse("0 100\n\n   \n" + SectionEnds);
    ASSERT_EQ(c.header.size(), 10u);
    EXPECT_EQ(c.header[1], "");
    EXPECT_EQ(c.header[2], "   ");
}

// Two parses of FullCase give 2 + 2 buses and 10 + 10 header lines, since nothing is cleared
// between them.
TEST(PTIParse, AppendsToFilledVectors)
{
    RawCase c;
    c.parse(FullCase);
    c.parse(FullCase);
    EXPECT_EQ(c.buses.size(), 4u);
    EXPECT_EQ(c.header.size(), 20u);
}

// The last "0" has no line end yet still closes the switched shunt section. The record before it,
// at bus 5, is the one shunt.
TEST(PTIParse, ReadsLongLinesAndALastLineWithoutLineEnd)
{
    const std::string longName = "'" + std::string(3000, 'N') + "'";
    RawCase c;
    c.parse(Titles + "5,1,0,0,0,0,1,1.0,0," + longName + ",138,1\n0\n0\n0\n0\n0\n0\n"
                     "5,1,1,1,0,1,0,1,1\n0");
    ASSERT_EQ(c.buses.size(), 1u);
    EXPECT_EQ(c.buses[0].NAME(), longName);
    EXPECT_EQ(c.shunts.size(), 1u);
}

// A stream that can only be read forward, as a pipe is.
class ForwardOnlyBuffer : public std::streambuf {
public:
    // The get area points into text_, which this object owns. No seek functions are overridden, so
    // seeking fails as it does on a pipe.
    explicit ForwardOnlyBuffer(std::string text) : text_(std::move(text))
    {
        setg(&text_[0], &text_[0], &text_[0] + text_.size());
    }

private:
    std::string text_;
};

// A case larger than the reader's chunks, with lines across chunk ends and a
// record line longer than a chunk, reads alike from a stream that can be read
// twice (positioned after some text already read) and from one that cannot.
TEST(PTIParse, ReadsLargeCasesAlikeFromEveryKindOfStream)
{
    // 4000 bus lines with "\r\n" ends, then one bus whose 70000-character name makes a single line
    // longer than a chunk.
    std::string buses;
    const int count = 4000;
    for (int k = 1; k <= count; ++k)
        buses += std::to_string(k) + ",1,1.5,0,0,0,1,1.0,0,'BUS " + std::to_string(k) + "',138,1\r\n";
    const std::string longName = "'" + std::string(70000, 'N') + "'";
    const std::string text = Titles + buses + std::to_string(count + 1) + ",1,0,0,0,0,1,1.0,0,"
                             + longName + ",138,1\n" + SectionEnds;

    // The PREFIX line is consumed first, so Parse must start at the stream's current position and
    // not at its beginning.
    std::istringstream seekable("PREFIX\n" + text);
    std::string prefix;
    std::getline(seekable, prefix);
    RawCase fromSeekable;
    EXPECT_TRUE(fromSeekable.Parse(seekable));

    ForwardOnlyBuffer buffer(text);
    std::istream forwardOnly(&buffer);
    RawCase fromForwardOnly;
    EXPECT_TRUE(fromForwardOnly.Parse(forwardOnly));

    // Index 1234 is bus 1235, since buses are numbered from 1. Both streams must give the same
    // records and the same print.
    for (const RawCase* c : {&fromSeekable, &fromForwardOnly}) {
        ASSERT_EQ(c->buses.size(), static_cast<std::size_t>(count + 1));
        EXPECT_EQ(c->buses[1234].NAME(), "'BUS 1235'");
        EXPECT_EQ(c->buses.back().NAME(), longName);
        EXPECT_EQ(c->header.size(), 10u);
        EXPECT_EQ(c->header[0], "0 100.0 / CASE");
    }
    EXPECT_EQ(fromSeekable.print(), fromForwardOnly.print());
}

// "1,1,0" has too few fields for a bus. The policy is set back before the check, and the empty bus
// vector shows that the refused record was not appended.
TEST(PTIParse, RecordErrorsThrowUnderTheThrowPolicy)
{
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    RawCase c;
    try {
        c.parse(Titles + "1,1,0\n" + SectionEnds);
        ADD_FAILURE() << "no error";
    } catch (const PTIRecordError& e) {
        EXPECT_EQ(e.message(), "Error parsing bus data");
    }
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
    EXPECT_TRUE(c.buses.empty());
}

// A case cut after any of its lines: one that ends after a section's records
// but before its end record is refused, naming that section, also when the
// cut falls in the leading blanks of the next record; one that ends right
// after a section-end line reads as the sections it has.
TEST(PTIParse, ACaseCutInsideASectionIsRefused)
{
    const char* const names[] = {"bus", "generator", "branch", "transformer adjustment",
                                 "area interchange", "two-terminal DC", "switched shunt"};
    // Throw turns each refusal into a message to compare. The scope collects the missing-section
    // notices instead of writing them to the error stream.
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    std::vector<std::string> notices;
    const PTICaseScope scope("cut.raw", [&notices](const std::string& n) { notices.push_back(n); });
    const std::vector<std::string> lines = Lines(FullCase);
    std::string text = Titles;
    std::size_t ends = 0;
    int dcLine = 0;
    for (std::size_t k = 3; k < lines.size(); ++k) {
        text += lines[k] + "\n";
        const bool sectionEnd = lines[k][0] == '0';
        ends += sectionEnd;
        // dcLine counts the lines read into the current two-terminal DC record (section index 5).
        // The first record's three lines give 1, 2 and 3, and a cut after 3 leaves a whole record.
        dcLine = ends == 5 && !sectionEnd ? dcLine + 1 : 0;
        for (const std::string& cut : {text, text + "      "}) {
            RawCase c;
            std::string message;
            notices.clear();
            try {
                c.parse(cut);
            } catch (const PTIRecordError& e) {
                message = e.message();
            }
            if (sectionEnd) {
                EXPECT_EQ(message, "") << cut;
                EXPECT_EQ(c.header.size(), 3 + ends) << cut;
                // A cut after any of the first six section ends gives one notice of missing
                // sections; after the seventh the case is whole and gives none.
                EXPECT_EQ(notices.size(), ends < 7 ? 1u : 0u) << cut;
            } else if (dcLine == 1 || dcLine == 2) {
                // Within a record of three lines a line of blanks is its next line.
                EXPECT_NE(message, "") << cut;
            } else {
                EXPECT_EQ(message, std::string("Case ends inside its ") + names[ends]
                                       + " data, before the section's end record")
                    << cut;
            }
        }
    }
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
}

// A case that ends right after a section-end line reads as the sections it
// has and says, naming the case and its last line, which ones it lacks.
TEST(PTIParse, ACaseCutAfterASectionEndSaysWhichSectionsItLacks)
{
    const std::vector<std::string> lines = Lines(FullCase);
    const auto firstLines = [&lines](std::size_t count) {
        std::string text;
        for (std::size_t k = 0; k < count; ++k)
            text += lines[k] + "\n";
        return text;
    };
    const struct {
        std::string text;
        std::size_t buses, branches;
        std::string notice;
    } cases[] = {
        {firstLines(6), 2, 0,
         "File: cut.raw line: 6 Case ends without its generator, branch, transformer adjustment, "
         "area interchange, two-terminal DC and switched shunt sections"},
        {firstLines(10) + "\n", 2, 1,
         "File: cut.raw line: 11 Case ends without its transformer adjustment, area interchange, "
         "two-terminal DC and switched shunt sections"},
        {firstLines(lines.size() - 2), 2, 1, "File: cut.raw line: 18 Case ends without its switched shunt section"},
        {Titles, 0, 0,
         "File: cut.raw line: 3 Case ends without its bus, generator, branch, transformer adjustment, "
         "area interchange, two-terminal DC and switched shunt sections"},
        {FullCase, 2, 1, ""},
    };
    for (const auto& k : cases) {
        std::string notice;
        const PTICaseScope scope("cut.raw", [&notice](const std::string& n) { notice += n; });
        RawCase c;
        c.parse(k.text);
        EXPECT_EQ(notice, k.notice) << k.text;
        EXPECT_EQ(c.buses.size(), k.buses) << k.text;
        EXPECT_EQ(c.branches.size(), k.branches) << k.text;
    }

    // Without a scope of the caller's the notice goes to the error stream.
    testing::internal::CaptureStderr();
    RawCase c;
    c.parse(firstLines(6));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "File: (stream) line: 6 Case ends without its generator, branch, transformer adjustment, "
              "area interchange, two-terminal DC and switched shunt sections\n");
}

// Errors name the case being read and the line in it: the caller's name, or
// "(stream)"; a two-terminal DC record is named by its first line.
TEST(PTIParse, ErrorsNameTheCaseAndItsLine)
{
    const struct {
        std::string text;
        const char* name;
        std::string error;
    } cases[] = {
        {Titles + BusA + "\n" + BusB.substr(0, 12) + "\n" + SectionEnds, "ieee.raw",
         "File: ieee.raw line: 5 Error parsing bus data"},
        {Titles + "\n\n" + BusA + "\n" + BusA + "\n" + SectionEnds, "",
         "File: (stream) line: 7 Duplicate bus record: \"" + BusA + "\""},
        {Titles + SectionEnds + "\n" + BusA + "\n", "", "File: (stream) line: 12 Unknown record type"},
        {Titles + "0\n0\n0\n0\n0\n1,1,5.0,100.0,500.0,400.0,0.5,0.1,'R'\n", "dc.raw",
         "File: dc.raw line: 9 Two terminal DC data format error."},
    };
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    for (const auto& k : cases) {
        std::string what;
        {
            // The scope closes before the check. An empty name is reported as "(stream)".
            const PTICaseScope scope(k.name);
            RawCase c;
            try {
                c.parse(k.text);
            } catch (const PTIRecordError& e) {
                what = e.what();
            }
        }
        EXPECT_EQ(what, k.error) << k.text;
    }
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
}

// A read that fails at any byte of a case refuses it, naming the line the
// failure cut: also within a two-terminal DC record and after the last line,
// where nothing tells a failure from the end. No notice of missing sections
// comes with it.
TEST(PTIParse, AReadThatFailsRefusesTheCaseAtTheLineItCut)
{
    // A scope sets the policy back even when the ASSERT below leaves the test early.
    const PTIErrorPolicyScope throwing(PTIErrorPolicy::Throw);
    std::vector<std::string> notices;
    const PTICaseScope scope("case.raw", [&notices](const std::string& n) { notices.push_back(n); });
    for (std::size_t failAt = 0; failAt <= FullCase.size(); ++failAt) {
        const long line = std::count(FullCase.begin(), FullCase.begin() + failAt, '\n') + 1;
        FailingStream in(FullCase, failAt);
        RawCase c;
        std::string what;
        try {
            c.Parse(in);
        } catch (const PTIRecordError& e) {
            what = e.what();
        }
        ASSERT_EQ(what, "File: case.raw line: " + std::to_string(line) + " Cannot read the case: "
                            + FailingStreamReason())
            << failAt;
    }
    EXPECT_TRUE(notices.empty());
}

// These run under the default Exit policy; each expected text is what is written before the exit.
TEST(PTIParseDeathTest, StructureErrorsAreFatal)
{
    RawCase c;
    EXPECT_PTI_FATAL(c.parse(Titles + SectionEnds + BusA + "\n"),
                     "^File: \\(stream\\) line: 11 Unknown record type\n$");
    EXPECT_PTI_FATAL(c.parse(Titles + "0\n0\n0\n0\n0\n1,1,5.0,100.0,500.0,400.0,0.5,0.1,'R'\n"),
                     "Two terminal DC data format error\\.\n");
    // With the bus section empty, the generator's bus name reads as -1.
    EXPECT_PTI_FATAL(c.parse(Titles + "0\n" + GenAtA + "\n" + SectionEnds),
                     "Invalid bus number: -1\n");
    EXPECT_PTI_FATAL(c.parse(Titles + BusA + "\n"),
                     "^File: \\(stream\\) line: 4 "
                     "Case ends inside its bus data, before the section's end record\n$");
}

// Each record's line, empty lines counted; a two-terminal DC record's first.
TEST(PTIParse, KeepsTheLineOfEveryRecord)
{
    std::string text = FullCase;
    text.insert(text.find(BusB), "\n  \n");
    text.insert(text.find("2,1,1.05"), "#\n");
    RawCaseRecords records;
    PTIRecordLines lines;
    std::istringstream in(text);
    // The record parser takes each vector, the header and the base separately. The optional
    // PTIRecordLines pointer receives each record's line, grouped by section.
    PTIParseRecords(in, records.buses, records.gens, records.branches, records.adjustments,
                    records.areas, records.dcLines, records.shunts, records.header, records.base,
                    &lines);
    const std::array<std::vector<long>, 7> expected = {
        std::vector<long>{4, 7}, {9}, {11}, {13}, {15}, {17}, {22}};
    EXPECT_EQ(lines.sections, expected);
    EXPECT_EQ(lines.gens(), std::vector<long>{9});
    EXPECT_EQ(lines.branches(), std::vector<long>{11});
    EXPECT_EQ(lines.adjustments(), std::vector<long>{13});
    EXPECT_EQ(lines.shunts(), std::vector<long>{22});
}

// PTIPrint writes only a case that PTIParse reads back: a record its reader
// would refuse, one whose line would end its section and a second bus record
// of a number make it write nothing; the case as read is written.
TEST(PTIPrint, WritesNothingThatPTIParseRefuses)
{
    const struct {
        const char* what;
        void (*edit)(RawCase&);
    } cases[] = {
        {"bus 0 (a section end)", [](RawCase& c) { c.buses[1].I() = 0; }},
        {"bus -5", [](RawCase& c) { c.buses[1].I() = -5; }},
        {"a second bus 1", [](RawCase& c) { c.buses[1].I() = 1; }},
        {"bus voltage not a number", [](RawCase& c) { c.buses[0].VM() = std::nan(""); }},
        {"generator at bus 0 (a section end)", [](RawCase& c) { c.gens[0].I() = 0; }},
        {"generator regulating bus -1", [](RawCase& c) { c.gens[0].IREG() = -1; }},
        {"negative ratio", [](RawCase& c) { c.branches[0].RATIO() = -0.5; }},
        {"adjustment controlling bus -1", [](RawCase& c) { c.adjustments[0].ICONT() = -1; }},
        {"area tolerance infinite", [](RawCase& c) { c.areas[0].PTOL() = HUGE_VAL; }},
        {"DC rectifier bus -2", [](RawCase& c) { c.dcLines[0].IPR() = -2; }},
        {"switched shunt bus -2", [](RawCase& c) { c.shunts[0].I() = -2; }},
    };
    // Each edit is applied to a fresh case whose unedited print has already succeeded, so a
    // refusal can only come from that edit. The output must stay empty rather than hold a partial
    // case.
    for (const auto& k : cases) {
        RawCase c;
        c.parse(FullCase);
        std::ostringstream whole;
        ASSERT_TRUE(c.Print(whole)) << k.what;
        k.edit(c);
        std::ostringstream out;
        EXPECT_FALSE(c.Print(out)) << k.what;
        EXPECT_EQ(out.str(), "") << k.what;
    }
}

TEST(PTIPrint, WritesAnEmptyLineForEachMissingHeaderLine)
{
    RawCase c;
    c.buses.emplace_back(BusA);
    // With only four header lines, the six missing section ends are written as empty lines.
    c.header = {"0 100", "T1", "T2", "0 / END OF BUS DATA"};
    EXPECT_EQ(c.print(), "0 100\nT1\nT2\n" + PTIWritten(c.buses[0]) + "\n0 / END OF BUS DATA\n" +
                             std::string(6, '\n'));
    // Header lines past the tenth are not written: ten header lines plus one bus give 11 lines.
    c.header.resize(12, "0 / EXTRA");
    EXPECT_EQ(Lines(c.print()).size(), 11u);
}

TEST(PTIParse, IEEE14CaseRoundTrips)
{
    const std::string file = ReadFile(TestDataFile("ieee14.raw"));
    ASSERT_FALSE(file.empty());
    RawCase c;
    c.parse(file);
    EXPECT_DOUBLE_EQ(c.base, 100.0);
    EXPECT_EQ(c.buses.size(), 14u);
    EXPECT_EQ(c.gens.size(), 5u);
    EXPECT_EQ(c.branches.size(), 20u);
    EXPECT_EQ(c.adjustments.size(), 0u);
    EXPECT_EQ(c.areas.size(), 1u);
    EXPECT_EQ(c.dcLines.size(), 0u);
    EXPECT_EQ(c.shunts.size(), 0u);

    // The printed case: the file's header and section-end lines in place, and
    // every record in its writer's layout.
    const std::vector<std::string> in = Lines(file);
    const std::vector<std::string> out = Lines(c.print());
    ASSERT_EQ(out.size(), in.size());
    // Header and section-end lines are copied from the file; record lines use PTIWritten's layout,
    // so they may differ from the input.
    std::vector<std::string> expected(in.begin(), in.begin() + 3);
    for (const PTIBus& r : c.buses)
        expected.push_back(PTIWritten(r));
    expected.push_back(c.header[3]);
    for (const PTIGenerator& r : c.gens)
        expected.push_back(PTIWritten(r));
    expected.push_back(c.header[4]);
    for (const PTIBranch& r : c.branches)
        expected.push_back(PTIWritten(r));
    expected.insert(expected.end(), {c.header[5], c.header[6]});
    expected.push_back(PTIWritten(c.areas[0]));
    expected.insert(expected.end(), {c.header[7], c.header[8], c.header[9]});
    EXPECT_EQ(out, expected);
    for (std::size_t k : {0, 1, 2, 17, 23, 44, 45, 47, 48, 49})
        EXPECT_EQ(out[k], in[k]) << "line " << k + 1;

    RawCase again;
    again.parse(c.print());
    EXPECT_EQ(again.print(), c.print());
    EXPECT_DOUBLE_EQ(again.buses[8].BL(), 19.0);
    // The generator ID is kept in quoted, padded form, as PTIQuoteIdentifier gives for "1".
    EXPECT_EQ(again.gens[0].ID(), "'1 '");
    EXPECT_DOUBLE_EQ(again.branches[7].RATIO(), 0.978);
}

// Every published case of the repository reads, each number of its records
// as the C library reads the field: reading number fields as a whole
// refuses none of them and changes none.
TEST(PTIParse, PublishedCasesReadWithTheirNumbersAsWritten)
{
    std::vector<std::string> paths;
    for (const char* name : {"ieee14.raw", "three-bus-pi.raw", "branch-kinds.raw", "dc-fixture.raw",
                             "demand-market.raw"})
        paths.push_back(TestDataFile(name));
    // SCRIPT_NETWORK_DATA is the directory of the second group of cases.
    for (const char* name : {"three-bus.raw", "island.raw", "isolated-bus.raw", "tiny-x.raw", "zero-x.raw"})
        paths.push_back(std::string(SCRIPT_NETWORK_DATA) + "/" + name);
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string text = ReadFile(path);
        RawCase c;
        EXPECT_NO_THROW(c.parse(text));
        EXPECT_FALSE(c.buses.empty());
        int fields = 0;
        const std::vector<std::string> lines = Lines(text);
        // Header lines, empty lines and section ends are skipped; empty and quoted fields are not
        // numbers.
        for (std::size_t k = 3; k < lines.size(); ++k) {
            if (PTIIsEmptyRawLine(lines[k]) || PTIIsSectionEnd(lines[k]))
                continue;
            for (const std::string& field : PTISplit(lines[k])) {
                if (field.empty() || field[0] == '\'')
                    continue;
                double real = 0.0;
                ASSERT_TRUE(PTIReadReal(field, real)) << field;
                EXPECT_EQ(real, std::strtod(field.c_str(), nullptr)) << field;
                // Fields of digits and '-' alone must also read as whole numbers equal to atoi's
                // value.
                if (field.find_first_not_of("-0123456789") == std::string::npos) {
                    int whole = 0;
                    ASSERT_EQ(PTIReadInt(field, whole), PTIIntReading::InRange) << field;
                    EXPECT_EQ(whole, std::atoi(field.c_str())) << field;
                }
                ++fields;
            }
        }
        // More than 50 number fields ensures the file really held records to compare.
        EXPECT_GT(fields, 50);
    }
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
}

} // namespace
