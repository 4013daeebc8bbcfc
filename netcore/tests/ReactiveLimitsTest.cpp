#include "ReactiveLimits.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The upper limit is tested first: where both limits are reached (equal or
// crossed limits) the bus is held at the upper one.
TEST(ReactiveLimits, TypeAtNeed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Need {
        double need, qMin, qMax;
        int type;
    };
    const Need cases[] = {
        {-1.5, -1.0, 1.0, BusType::AtReactiveMin}, // below
        {-1.0, -1.0, 1.0, BusType::AtReactiveMin}, // at the lower limit
        {0.2, -1.0, 1.0, BusType::Generator},
        {1.0, -1.0, 1.0, BusType::AtReactiveMax},  // at the upper limit
        {1.5, -1.0, 1.0, BusType::AtReactiveMax},  // above
        {0.1, 0.3, 0.3, BusType::AtReactiveMin},   // equal limits
        {0.3, 0.3, 0.3, BusType::AtReactiveMax},
        {0.5, 0.3, 0.3, BusType::AtReactiveMax},
        {0.0, 0.5, -0.5, BusType::AtReactiveMax},  // crossed limits, between them
        {-0.7, 0.5, -0.5, BusType::AtReactiveMin},
        {0.7, 0.5, -0.5, BusType::AtReactiveMax},
        {nan, -1.0, 1.0, BusType::Generator},
        {nan, 0.3, 0.3, BusType::Generator},
    };
    for (const Need& c : cases)
        EXPECT_EQ(TypeAtNeed(c.need, c.qMin, c.qMax), c.type)
            << "need " << c.need << " limits " << c.qMin << " " << c.qMax;
}

struct Case {
    int type;
    double need, qMin, qMax, v;
    int after;
};

// Set point 1.0 throughout.
TEST(ReactiveLimits, TypeAfterRound)
{
    const Case cases[] = {
        {BusType::Generator, 0.5, -1.0, 1.0, 1.0, BusType::Generator},
        {BusType::Generator, 1.0, -1.0, 1.0, 1.0, BusType::AtReactiveMax}, // at the limit
        {BusType::Generator, -1.5, -1.0, 1.0, 1.0, BusType::AtReactiveMin},
        {BusType::Isolated, 2.0, -1.0, 1.0, 1.0, BusType::AtReactiveMax},
        {BusType::AtReactiveMax, 2.0, -1.0, 1.0, 1.01, BusType::Generator},
        {BusType::AtReactiveMax, 2.0, -1.0, 1.0, 1.0, BusType::AtReactiveMax}, // not past the set point
        {BusType::AtReactiveMin, -2.0, -1.0, 1.0, 0.99, BusType::Generator},
        {BusType::AtReactiveMin, -2.0, -1.0, 1.0, 1.01, BusType::AtReactiveMin},
        {BusType::AtReactiveMax, 0.0, 0.3, 0.3, 1.2, BusType::AtReactiveMax},  // no range
        {BusType::AtReactiveMax, 0.0, 0.5, -0.5, 1.2, BusType::AtReactiveMax}, // limits inverted
        {BusType::Load, 9.0, -1.0, 1.0, 1.2, BusType::Load},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeAfterRound(c.type, c.need, c.qMin, c.qMax, c.v, 1.0), c.after)
            << c.type << " need " << c.need << " limits " << c.qMin << " " << c.qMax << " v " << c.v;
}

// Limits -1 and 1, tolerance 1e-4: only a bus left held starts held, and
// only while its need reaches the limit it was left at within the
// tolerance; never an isolated one.
TEST(ReactiveLimits, TypeAtStart)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Start {
        int left;
        double need;
        int type;
        bool isolated = false;
    };
    const Start cases[] = {
        {BusType::AtReactiveMax, 1.0 - 5e-5, BusType::AtReactiveMax}, // a mismatch inside the limit
        {BusType::AtReactiveMax, 1.5, BusType::AtReactiveMax},
        {BusType::AtReactiveMax, 1.0 - 2e-4, BusType::Generator},
        {BusType::AtReactiveMax, -1.5, BusType::Generator},           // the other limit
        {BusType::AtReactiveMin, -1.0 + 5e-5, BusType::AtReactiveMin},
        {BusType::AtReactiveMin, -1.5, BusType::AtReactiveMin},
        {BusType::AtReactiveMin, -1.0 + 2e-4, BusType::Generator},
        {BusType::AtReactiveMin, 1.5, BusType::Generator},
        {BusType::Generator, 1.5, BusType::Generator},                // the rounds decide
        {BusType::Generator, -1.5, BusType::Generator},
        {BusType::AtReactiveMax, nan, BusType::Generator},
        {BusType::AtReactiveMin, nan, BusType::Generator},
        {BusType::AtReactiveMax, 1.5, BusType::Generator, true},       // islanded since it was held
        {BusType::AtReactiveMin, -1.5, BusType::Generator, true},
    };
    for (const Start& c : cases)
        EXPECT_EQ(TypeAtStart(c.left, c.isolated, c.need, -1.0, 1.0, 1e-4), c.type)
            << "left " << c.left << " need " << c.need << (c.isolated ? " isolated" : "");
}

// Held at a limit a bus generates it; back under voltage control it holds
// its set point. Limits -1 and 2, set point 1.05.
TEST(ReactiveLimits, EnterType)
{
    struct Entry {
        int type;
        double q, v;
    } entries[] = {
        {BusType::AtReactiveMax, 2.0, 0.9},
        {BusType::AtReactiveMin, -1.0, 0.9},
        {BusType::Generator, 0.5, 1.05},
    };
    for (const Entry& e : entries) {
        double q = 0.5, v = 0.9;
        EnterType(e.type, -1.0, 2.0, 1.05, [&q](double limit) { q = limit; }, [&v](double setPoint) { v = setPoint; });
        EXPECT_EQ(q, e.q) << e.type;
        EXPECT_EQ(v, e.v) << e.type;
    }
}

} // namespace
