#include "RecordWriteBack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.141592653589793;
double ToRadians(double degrees) { return degrees * Pi / 180.0; }
double ToDegrees(double radians) { return radians * 180.0 / Pi; }

// A field whose value the model holds unchanged is kept exactly where the
// round trip would move it by an ulp; a changed value is converted back in
// full, as without the rule.
TEST(RecordWriteBack, KeepsAnUnchangedFieldAndConvertsAChangedOne)
{
    ASSERT_NE(116.0 / 100.0 * 100.0, 116.0);
    ASSERT_NE(ToDegrees(ToRadians(-10.33)), -10.33);
    struct Power {
        double field, perUnit, base, written;
    };
    const Power powers[] = {
        {116.0, 116.0 / 100.0, 100.0, 116.0},
        {232.4, 232.4 / 100.0, 100.0, 232.4},
        {40.0, 1.16, 100.0, 1.16 * 100.0},  // changed: 115.99999999999999
        {0.0, 0.0, 16.67, 0.0},
        {-0.0, 0.0, 100.0, -0.0},            // -0 per unit is 0: kept
    };
    for (const Power& p : powers) {
        const double written = PowerWrittenBack(p.field, p.perUnit, p.base);
        EXPECT_EQ(written, p.written) << p.field;
        EXPECT_EQ(std::signbit(written), std::signbit(p.written)) << p.field;
    }
    EXPECT_EQ(WrittenBack(-10.33, ToRadians(-10.33), ToRadians, ToDegrees), -10.33);
    const double moved = ToRadians(-10.33) + 1e-9;
    EXPECT_EQ(WrittenBack(-10.33, moved, ToRadians, ToDegrees), ToDegrees(moved));

    // Not a number on either side is never "unchanged".
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(PowerWrittenBack(40.0, nan, 100.0)));
    EXPECT_EQ(PowerWrittenBack(nan, 0.4, 100.0), 40.0);
}

} // namespace
