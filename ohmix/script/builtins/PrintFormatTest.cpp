/*
 * Tests PrintFormat's accepted conversions, the directives it refuses, the count of values it
 * needs, its largest fields and a zero character byte.
 */
#include "PrintFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct FormatCase {
    const char* format;
    std::vector<double> values;
    std::string expected;
};

TEST(PrintFormat, AppliesAcceptedConversions)
{
    // Worked cases: %d truncates -2.9 to -2, 1e300 saturates to the long long maximum, %u writes
    // -1 as its 64-bit pattern and 105.7 truncates to 'i'.
    const FormatCase cases[] = {
        {"%g ", {1}, "1 "},
        {"x=%f y=%e\n", {1.5, 250}, "x=1.500000 y=2.500000e+02\n"},
        {"%8.3f|%-6g|%+G", {3.14159, 2, 1e-10}, "   3.142|2     |+1E-10"},
        {"%lf %Lg %hd", {0.5, 7, 3.9}, "0.500000 7 3"},
        {"%d %i", {-2.9, 2.9}, "-2 2"},
        {"%05d|%x|%o|%#X", {42, 255, 8, 255}, "00042|ff|10|0XFF"},
        {"%d %d", {1e300, -1e300}, "9223372036854775807 -9223372036854775808"},
        {"%d", {std::nan("")}, "0"},
        {"%u", {-1}, "18446744073709551615"},
        {"%c%c", {72, 105.7}, "Hi"},
        {"100%% of %g", {3}, "100% of 3"},
        {"%g", {1, 2, 3}, "1"},
        {"no conversions", {1}, "no conversions"},
        {"%.0f %.2e", {2.5, 12345}, "2 1.23e+04"},
    };
    for (const FormatCase& c : cases) {
        PrintFormat format(c.format);
        ASSERT_TRUE(format.accepts(c.values.size())) << c.format;
        EXPECT_EQ(format.apply(c.values), c.expected) << c.format;
    }
}

TEST(PrintFormat, RefusesConversionsItCannotFormatSafely)
{
    // Each must be refused even with eight values; the two long fields pass 4096, so the digit
    // reading stops before its long could overflow.
    const char* refused[] = {
        "%s", "%n", "%p", "%*d", "%.*f", "%1$f", "%", "abc %", "%5", "%.3l",
        "%y", "%-5%", "%S", "%m", "%5000f", "%.99999999999f", "%2147483648d",
    };
    for (const char* text : refused)
        EXPECT_FALSE(PrintFormat(text).accepts(8)) << text;
}

TEST(PrintFormat, CountsConversionsAgainstValues)
{
    PrintFormat two("%g and %g");
    EXPECT_FALSE(two.accepts(0));
    EXPECT_FALSE(two.accepts(1));
    EXPECT_TRUE(two.accepts(2));
    EXPECT_TRUE(PrintFormat("only %% text").accepts(0));
    EXPECT_EQ(PrintFormat("only %% text").apply({}), "only % text");
}

TEST(PrintFormat, LargestFieldsStayBounded)
{
    PrintFormat wide("%4096.4096f");
    ASSERT_TRUE(wide.accepts(1));
    std::string text = wide.apply({1e308});
    // 309 integer digits of 1e308, the point and 4096 decimals; the width 4096 adds no padding.
    EXPECT_EQ(text.size(), 309u + 1u + 4096u);
}

TEST(PrintFormat, CharacterZeroIsKept)
{
    // The zero byte survives because FormatOne sizes the text by snprintf's count, not by a
    // terminator.
    EXPECT_EQ(PrintFormat("a%cb").apply({0}), std::string("a\0b", 3));
}

} // namespace
