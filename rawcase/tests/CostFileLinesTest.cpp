// Supply and demand lines: what is read from a line, which lines are refused
// and why, and how the reader reports them.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <rawcase/CostFileLines.h>

#include "FailingStream.h"

namespace {

TEST(CostFileLines, WellFormedLinesGiveTheirFields)
{
    struct Case {
        const char* text;
        int bus;
        const char* id;
        double min, max;
        std::vector<double> coefficients;
    };
    const Case cases[] = {
        // The editor's layout, also with a three-character identifier and
        // with a value that needs more than four decimals or an exponent.
        {"   101,'1 ',    0.0000,  100.0000,    0.0000,   20.0000,    0.0100", 101, "'1 '", 0, 100,
         {0, 20, 0.01}},
        {"     7, '1',    0.0000,  999.9000,    1.0000,    1.0000,    1.0000", 7, "'1'", 0, 999.9,
         {1, 1, 1}},
        {"     7,'12',  0.00625,    1e+300,   -1.5000,    0.0000,    0.0000", 7, "'12'", 0.00625, 1e300,
         {-1.5, 0, 0}},
        // Blanks and tabs around the fields; the identifier keeps what follows it.
        {" 3 ,\t 'A B' , 1 ,\t2 , 4 \t5, 6", 3, "'A B' ", 1, 2, {4, 5, 6}},
        {"3,'1 ',1,2", 3, "'1 '", 1, 2, {}},
        {"3,'1 ',1,2,", 3, "'1 '", 1, 2, {}},
        {"3,'1 ',1,2,8,9,", 3, "'1 '", 1, 2, {8, 9}},
        {"+3,'1 ',-1,+2.5,.5,1.,1E2", 3, "'1 '", -1, 2.5, {0.5, 1, 100}},
        {"3,,1,2,8", 3, "", 1, 2, {8}},
    };
    for (const Case& c : cases) {
        CostFileLine line;
        EXPECT_EQ(ParseCostFileLine(c.text, line), "") << c.text;
        EXPECT_EQ(line.Bus, c.bus) << c.text;
        EXPECT_EQ(line.Id, c.id) << c.text;
        EXPECT_EQ(line.Min, c.min) << c.text;
        EXPECT_EQ(line.Max, c.max) << c.text;
        EXPECT_EQ(line.Coefficients, c.coefficients) << c.text;
    }
}

TEST(CostFileLines, LinesThatCannotBeReadAreRefusedWithTheirReason)
{
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"7", "fewer than four fields"},
        {"7,'1 ',0", "fewer than four fields"},
        {",'1 ',0,300,1", "empty bus number"},
        {"1,'1 ',,0,300,0,10,0.01", "empty lower limit"},
        {"1,'1 ',0, ,300", "empty upper limit"},
        {"1,'1 ',0,300,,10,0.01", "empty coefficient c0"},
        {"1,'1 ',0,300,1, ,2", "empty coefficient c1"},
        {"1,'1 ',0,300,1,,", "empty coefficient c1"},
        {"1O,'1 ',0,300,1", "bus number \"1O\" is not a whole number"},
        {"7.0,'1 ',0,300,1", "bus number \"7.0\" is not a whole number"},
        {"99999999999,'1 ',0,300,1", "bus number \"99999999999\" is out of range"},
        {"1,'1 ',0x10,300,1", "lower limit \"0x10\" is not a number"},
        {"1,'1 ',0,3OO,1", "upper limit \"3OO\" is not a number"},
        {"1,'1 ',0,300,1.5abc 2", "coefficient c0 \"1.5abc\" is not a number"},
        {"1,'1 ',0,300,1 2 x", "coefficient c2 \"x\" is not a number"},
        {"1,'1 ',nan,300,1", "lower limit \"nan\" is not a finite number"},
        {"1,'1 ',0,inf,1", "upper limit \"inf\" is not a finite number"},
        {"1,'1 ',0,300,1,-inf", "coefficient c1 \"-inf\" is not a finite number"},
        {"1,'1 ',0,300,1e999", "coefficient c0 \"1e999\" is out of range"},
        // One sign only.
        {"1,'1 ',0,300,+-5", "coefficient c0 \"+-5\" is not a number"},
    };
    for (const auto& c : cases) {
        CostFileLine line;
        EXPECT_EQ(ParseCostFileLine(c.text, line), c.reason) << c.text;
    }
}

// Reads text, applying each line through target; the lines applied and the
// reports, in order.
struct Reading {
    std::vector<CostFileLine> applied;
    std::vector<std::string> reports;
};

Reading ReadFrom(std::istream& in, CostLineTarget target, std::string& refusal)
{
    Reading reading;
    refusal = ReadCostFile(
        in, {"Supply", "generator"},
        [&](const CostFileLine& line) {
            if (target == CostLineTarget::Applied)
                reading.applied.push_back(line);
            return target;
        },
        [&](const std::string& message) { reading.reports.push_back(message); });
    return reading;
}

Reading Read(const std::string& text, CostLineTarget target = CostLineTarget::Applied)
{
    std::istringstream in(text);
    std::string refusal;
    const Reading reading = ReadFrom(in, target, refusal);
    EXPECT_EQ(refusal, "") << text;
    return reading;
}

TEST(CostFileLines, TheReaderReportsEachUnusedLineByNumberAndText)
{
    const Reading reading = Read("7,'1 ',0,10,1\r\n"
                                 "\n"
                                 " \t\r\n"
                                 "1,'1 ',,0,300,0,10,0.01\n"
                                 "7,'1 ',0,20,2");
    ASSERT_EQ(reading.applied.size(), 2u);
    EXPECT_EQ(reading.applied[0].Coefficients, std::vector<double>{1});
    EXPECT_EQ(reading.applied[1].Max, 20.0);
    EXPECT_EQ(reading.reports, std::vector<std::string>{
                                   "Supply line 4 not used: empty lower limit in \"1,'1 ',,0,300,0,10,0.01\""});

    EXPECT_EQ(Read("\n99,'1 ',0,10,1\n", CostLineTarget::NoBus).reports,
              std::vector<std::string>{"Supply line 2 not used: no bus 99 in \"99,'1 ',0,10,1\""});
    EXPECT_EQ(Read("7,'1 ' ,0,10,1\n", CostLineTarget::NoElement).reports,
              std::vector<std::string>{
                  "Supply line 1 not used: no generator '1 '  at bus 7 in \"7,'1 ' ,0,10,1\""});
}

// Files written on any system: lines end at LF, CRLF or a lone CR, and a
// UTF-8 byte-order mark before the first line is no part of it.
TEST(CostFileLines, LineEndsOfAnySystemAndAByteOrderMarkAreRead)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string files[] = {"7,'1 ',0,10,1\n7,'2 ',0,10,2\n", "7,'1 ',0,10,1\r\n7,'2 ',0,10,2\r\n",
                                 "7,'1 ',0,10,1\r7,'2 ',0,10,2\r", mark + "7,'1 ',0,10,1\n7,'2 ',0,10,2",
                                 mark + "7,'1 ',0,10,1\r7,'2 ',0,10,2"};
    for (const std::string& text : files) {
        const Reading reading = Read(text);
        ASSERT_EQ(reading.applied.size(), 2u) << text;
        EXPECT_EQ(reading.applied[0].Bus, 7) << text;
        EXPECT_EQ(reading.applied[0].Coefficients, std::vector<double>{1}) << text;
        EXPECT_EQ(reading.applied[1].Id, "'2 '") << text;
        EXPECT_EQ(reading.applied[1].Coefficients, std::vector<double>{2}) << text;
        EXPECT_TRUE(reading.reports.empty()) << text;
    }
    // A CRLF is one line end, a CR and then a CRLF two.
    EXPECT_EQ(Read("7,'1 ',0,10,1\r\n\r\r\n1O,'1 ',0,10,1\r").reports,
              std::vector<std::string>{
                  "Supply line 4 not used: bus number \"1O\" is not a whole number in \"1O,'1 ',0,10,1\""});
}

TEST(CostFileLines, LinesOfAnyLengthAreRead)
{
    std::string line = "7,'1 ',0,10";
    for (int k = 0; k < 300; ++k)
        line += ",    1.0000";
    const Reading reading = Read(line + "\n7,'2 ',0,1,9\n");
    ASSERT_EQ(reading.applied.size(), 2u);
    EXPECT_EQ(reading.applied[0].Coefficients.size(), 300u);
    EXPECT_EQ(reading.applied[1].Id, "'2 '");
    EXPECT_TRUE(reading.reports.empty());
}

// A file whose read fails part way is not used at all, also where the lines
// before the failure are whole and sound: the refusal names the line the
// failure cut.
TEST(CostFileLines, AFileWhoseReadFailsIsNotUsed)
{
    const std::string text = "7,'1 ',0,10,1\n"
                             "1O,'1 ',0,10,1\n"
                             "7,'2 ',0,10,2\n";
    const std::size_t second = text.find('\n') + 1;
    const struct {
        std::size_t failAt;
        long line;
    } cases[] = {{0, 1}, {5, 1}, {second, 2}, {second + 3, 2}, {text.size() - 1, 3}, {text.size(), 4}};
    for (const auto& c : cases) {
        FailingStream in(text, c.failAt);
        std::string refusal;
        const Reading reading = ReadFrom(in, CostLineTarget::Applied, refusal);
        EXPECT_EQ(refusal, "Supply file not used: cannot read line " + std::to_string(c.line) + ": "
                               + FailingStreamReason())
            << c.failAt;
        EXPECT_TRUE(reading.applied.empty()) << c.failAt;
        EXPECT_TRUE(reading.reports.empty()) << c.failAt;
    }
}

} // namespace
