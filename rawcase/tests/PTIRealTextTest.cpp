/*
 * Tests that PTIRealText writes a double with four decimals when that text reads back as the same
 * value, and with more digits or an exponent when it would not. It also checks that record writers
 * keep those digits in their fixed-width layout.
 */
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <rawcase/PTILine.h>
#include <rawcase/PTILoad.h>
#include <rawcase/PTIRealText.h>
#include <rawcase/PTITransformerAdjustment.h>

#include "RecordTestSupport.h"

namespace {

// Each value is paired with its exact expected text. 0.1 + 0.2 needs seventeen significant digits
// to read back, so four decimals would lose it.
TEST(PTIRealText, FourDecimalsOrTheDigitsTheValueNeeds)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0000"},
        {1.0, "1.0000"},
        {-2.5, "-2.5000"},
        {100.0, "100.0000"},
        {0.00625, "0.00625"},                     // a tap step
        {0.98125, "0.98125"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-10, "0.0000000001"},
        {123456789.0, "123456789.0000"},
        {1e300, "1e+300"},                        // no 300-digit field
        {-1e-300, "-1e-300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PTIRealText(c.value), c.text) << c.text;
}

TEST(PTIRealText, ReadsBackAsTheSameDouble)
{
    // The fixed seed 7 makes the 2000 draws identical on every run, so a failing text can be
    // reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int k = 0; k < 2000; ++k) {
        // Magnitudes range from about 1e-30 up to 1e31.
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const std::string text = PTIRealText(value);
        double read = 0.0;
        EXPECT_TRUE(PTIReadReal(text, read)) << text;
        EXPECT_EQ(read, value) << text;
        // Every written text must fit within 24 characters.
        EXPECT_LE(text.size(), 24u) << text;
    }
}

// Values a 4-decimal writer loses keep their digits in the record layout.
TEST(PTIRealText, RecordsKeepEveryDigitInTheirLayout)
{
    // The tap step 0.00625 keeps five decimals in its field, while the other reals get four.
    const PTITransformerAdjustment adj("4, 7, 1, 0, 1.1, 0.9, 1.05, 0.95, 0.00625, 3");
    EXPECT_EQ(PTIWritten(adj), "     4,     7,'1 ',     0, 1.1000, 0.9000, 1.0500, 0.9500,"
                            "   0.00625,   3");
    EXPECT_EQ(RoundTrip(adj).STEP(), 0.00625);

    PTILoad load("3,1,1,1,1,0,0,0,0,0,0");
    // PL is written in exponent form and QL keeps all six decimals; both read back as equal
    // doubles.
    load.PL() = 1e300;
    load.QL() = 12.345678;
    EXPECT_EQ(PTIWritten(load), "         3,'1 ',1,   1,   1,    1e+300, 12.345678,    0.0000,"
                             "    0.0000,    0.0000,    0.0000");
    EXPECT_EQ(RoundTrip(load).PL(), 1e300);
    EXPECT_EQ(RoundTrip(load).QL(), 12.345678);
}

} // namespace
