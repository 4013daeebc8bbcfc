#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "RecordTestSupport.h"
#include "SingleThreadedFork.h"
#include "StderrWrites.h"

#include <rawcase/PTIBusNames.h>
#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>

namespace {

using Fields = std::vector<std::string>;

struct SplitCase {
    const char* line;
    Fields fields;
};

TEST(PTISplit, TakesLinesApartByTheSplitRules)
{
    const SplitCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"1,2,3", {"1", "2", "3"}},
        {"  1 , 'A B' ,2", {"1", "'A B'", "2"}},
        {"1\t2 3", {"1", "2", "3"}},
        {"1 2   ", {"1", "2"}},
        {"1,,2", {"1", "", "2"}},
        {"1, \t,2", {"1", "", "2"}},
        {"1,,,2", {"1", "", "", "2"}},
        {"1 ,2", {"1", "2"}},
        {"1,", {"1"}},
        {"1,,", {"1", ""}},
        {"'a,b'x", {"'a,b'", "x"}},
        {"'a',,2", {"'a'", "", "2"}},
        {"a'b,c", {"a'b", "c"}},
        {"1,'never closed, 2", {"1", "'never closed, 2"}},
        {",1", {"", "1"}},
        {" \t, 1", {"", "1"}},
        {",", {""}},
        {",,", {"", ""}},
        {"1\r", {"1\r"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(PTISplit(c.line), c.fields) << "line: [" << c.line << "]";
}

TEST(PTISplit, BusLineWithBlanksAroundCommasMatchesThePlainLine)
{
    const Fields plain = PTISplit("1,3,0,0,0,0,1,1.06,0,'BUS 1  ',100,2");
    const Fields spaced =
        PTISplit("     1, 3,  0 ,0,   0,0 ,   1,1.06,   0,'BUS 1  ', 100,   2");
    ASSERT_EQ(spaced.size(), 12u);
    EXPECT_EQ(spaced[9], "'BUS 1  '");
    EXPECT_EQ(spaced, plain);
}

TEST(PTIQuoteIdentifier, QuotesUnquotedIdentifiers)
{
    EXPECT_EQ(PTIQuoteIdentifier("'1'"), "'1'");
    EXPECT_EQ(PTIQuoteIdentifier("' 1'"), "' 1'");
    EXPECT_EQ(PTIQuoteIdentifier("1"), "'1 '");
    EXPECT_EQ(PTIQuoteIdentifier("G2"), "'G2'");
}

TEST(PTIBusIndex, ReadsNumbersOrLooksQuotedNamesUp)
{
    const auto busIndex = [](std::string_view field) {
        int bus = 99;
        return PTIBusIndex(field, bus) == PTIIntReading::NotWhole ? 99 : bus;
    };
    BName2BNum.clear();
    EXPECT_EQ(busIndex("17"), 17);
    EXPECT_EQ(busIndex("-4"), -4);
    EXPECT_EQ(busIndex("'BUS 1'"), -1);

    BName2BNum["'BUS 1'"] = 5;
    EXPECT_EQ(busIndex("'BUS 1'"), 5);
    EXPECT_EQ(busIndex("'BUS 2'"), -1);
    // A name stands only in a field of its own.
    for (const char* text : {"abc", "x'BUS 1'y", "17'BUS 1'"})
        EXPECT_EQ(busIndex(text), 99) << text;
    BName2BNum.clear();
}

// A number field is read as a whole or not at all: what raw files write
// reads as the C library reads it, and what they do not is no number.
TEST(PTINumberFields, AreReadAsAWholeOrNotAtAll)
{
    const struct {
        const char* field;
        double value;
    } reals[] = {
        {"21.7", 21.7}, {"-0.5", -0.5}, {"+2.5", 2.5}, {"1E-3", 1e-3}, {"2.5e+02", 250.0},
        {"1.", 1.0},    {".5", 0.5},    {"-.25", -0.25}, {"007", 7.0}, {"", 0.0},
    };
    for (const auto& c : reals) {
        double value = -1.0;
        EXPECT_TRUE(PTIReadReal(c.field, value)) << c.field;
        EXPECT_EQ(value, c.value) << c.field;
    }
    for (const char* field : {"abc", "21.7x", "0.04699z", "1.0D0", "0x1p3", "0x10", "1e", "1e+", "-",
                              ".", "+", "+-5", "++5", "--5", "1.5.3", " 1", "1 ", "'1'", "1,5"}) {
        double value = -1.0;
        EXPECT_FALSE(PTIReadReal(field, value)) << field;
        EXPECT_EQ(value, -1.0) << field;
    }

    const struct {
        const char* field;
        PTIIntReading reading;
        int value;
    } ints[] = {
        {"12", PTIIntReading::InRange, 12},
        {"+5", PTIIntReading::InRange, 5},
        {"-0", PTIIntReading::InRange, 0},
        {"007", PTIIntReading::InRange, 7},
        {"", PTIIntReading::InRange, 0},
        // A whole number written as a real.
        {"2.0", PTIIntReading::InRange, 2},
        {"-3.", PTIIntReading::InRange, -3},
        {"1E1", PTIIntReading::InRange, 10},
        {"2147483647", PTIIntReading::InRange, INT_MAX},
        {"2147483648", PTIIntReading::BeyondInt, INT_MAX},
        {"-99999999999", PTIIntReading::BeyondInt, INT_MIN},
        {"99999999999999999999", PTIIntReading::BeyondInt, INT_MAX},
        {"1e12", PTIIntReading::BeyondInt, INT_MAX},
    };
    for (const auto& c : ints) {
        int value = -1;
        EXPECT_EQ(PTIReadInt(c.field, value), c.reading) << c.field;
        EXPECT_EQ(value, c.value) << c.field;
    }
    for (const char* field : {"12abc", "abc", "3.9", "1.5", "'1'", "+-5", "0x10", "1e400", "nan",
                              "inf", "-", "1 "}) {
        int value = -1;
        EXPECT_EQ(PTIReadInt(field, value), PTIIntReading::NotWhole) << field;
        EXPECT_EQ(value, -1) << field;
    }

    EXPECT_EQ(PTITruncToInt(2.9), 2);
    EXPECT_EQ(PTITruncToInt(-2.9), -2);
    EXPECT_EQ(PTITruncToInt(1e12), INT_MAX);
    EXPECT_EQ(PTITruncToInt(-1e12), INT_MIN);
    EXPECT_EQ(PTITruncToInt(std::nan("")), 0);
}

// Real fields give the C library's value to the last bit, whichever way
// they are converted, beyond the double range too.
TEST(PTINumberFields, RealsAreStrtodsValueToTheBit)
{
    for (const char* field :
         {"1.5", "-0.01234", "100.000", "0.1", "-0", ".5", "5.", "-.25", "1e-3", "2.5E+02",
          "0.30000000000000004", "9007199254740993", "1.7976931348623157e308", "4.9e-324",
          "1e-400", "-1e-400", "-1e999", "1e309", "+2.5", "nan", "inf", "-infinity", "00.5",
          "0.000000000000000000001e-300", "1000000000000000000000e300", "123.456e-99999999999999999999",
          "0.0001e99999999999999999999"}) {
        SCOPED_TRACE(field);
        const double expected = std::strtod(field, nullptr);
        double value = 0.0;
        ASSERT_TRUE(PTIReadReal(field, value));
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(value));
            continue;
        }
        EXPECT_EQ(value, expected);
        EXPECT_EQ(std::signbit(value), std::signbit(expected));
    }

    // Decimals of 1 to 17 digits with the point anywhere or nowhere, as
    // raw files write them; 16 and more digits take the general path.
    std::mt19937 random(2026u);
    for (int n = 0; n < 20000; ++n) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string field = random() % 2 ? "-" : "";
        const int point = static_cast<int>(random() % (digits + 2)) - 1; // -1: none
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                field += '.';
            field += static_cast<char>('0' + random() % 10);
        }
        if (point == digits)
            field += '.';
        const double expected = std::strtod(field.c_str(), nullptr);
        double value = 0.0;
        ASSERT_TRUE(PTIReadReal(field, value)) << field;
        ASSERT_EQ(value, expected) << field;
        ASSERT_EQ(std::signbit(value), std::signbit(expected)) << field;
    }
}

TEST(PTIErrorDeathTest, PrintsTheReportAndExitsWithMinusOne)
{
    EXPECT_PTI_FATAL(PTIError("PTIBus.cpp", 42, "Error parsing bus data"),
                     "^File: PTIBus\\.cpp line: 42 Error parsing bus data\n$");
}

TEST(PTIError, ThrowsTheSameTextUnderTheThrowPolicy)
{
    SetPTIErrorPolicy(PTIErrorPolicy::Throw);
    try {
        PTIError("PTIBus.cpp", 42, "Error parsing bus data");
        ADD_FAILURE() << "PTIError returned";
    } catch (const PTIRecordError& e) {
        EXPECT_EQ(e.message(), "Error parsing bus data");
        EXPECT_STREQ(e.what(), "File: PTIBus.cpp line: 42 Error parsing bus data");
    }
    SetPTIErrorPolicy(PTIErrorPolicy::Exit);
}

// Policy scopes nest on their thread: the innermost counts, and one that ends
// gives back the policy of the scope around it (a library's own scope inside
// a host's), not the process-wide one; other threads keep the process-wide.
TEST(PTIError, AnEndingPolicyScopeGivesBackTheOneAroundIt)
{
    const PTIErrorPolicyScope host(PTIErrorPolicy::Throw);
    {
        const PTIErrorPolicyScope library(PTIErrorPolicy::Exit);
        EXPECT_EQ(CurrentPTIErrorPolicy(), PTIErrorPolicy::Exit);
    }
    ASSERT_EQ(CurrentPTIErrorPolicy(), PTIErrorPolicy::Throw);
    EXPECT_THROW(PTIError("PTIBus.cpp", 42, "Error parsing bus data"), PTIRecordError);
    std::thread([] { EXPECT_EQ(CurrentPTIErrorPolicy(), PTIErrorPolicy::Exit); }).join();
}

// A notice and the report before the exit are each one write, line end
// included, so that those of cases read on several threads never run
// together on a line. The exit is a child process's.
TEST(PTIError, EachReportIsOneWriteOfAWholeLine)
{
    StderrWrites capture;
    {
        PTICaseScope scope("cut.raw");
        scope.setLine(6);
        scope.notice("Case ends without its generator section");
    }
    std::fflush(nullptr);
    const pid_t child = ForkSingleThreaded();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PTIError("PTIBus.cpp", 42, "Error parsing bus data");
        ::_exit(0);  // never reached: the child must not run the rest of the suite
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << status;
    EXPECT_EQ(capture.finish(), (std::vector<std::string>{
                                    "File: cut.raw line: 6 Case ends without its generator section\n",
                                    "File: PTIBus.cpp line: 42 Error parsing bus data\n"}));
}

} // namespace
