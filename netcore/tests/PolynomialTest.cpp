#include "Polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// c0, c1, c2, then `zeros` zero coefficients.
std::vector<double> Padded(std::vector<double> c, int zeros)
{
    c.resize(c.size() + zeros, 0.0);
    return c;
}

TEST(Polynomial, ValueAndDerivativesSkipZeroCoefficients)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> highTerm(231, 0.0);
    highTerm[230] = 1.0;
    const struct {
        std::vector<double> c;
        double x;
        double value, slope, curvature;
    } cases[] = {
        {{}, 5.0, 0.0, 0.0, 0.0},
        {{1, 2, 3}, 2.0, 17.0, 14.0, 6.0},
        // 25^k and (-25)^k overflow from k = 221: their zero coefficients add nothing.
        {Padded({1, 2, 3}, 230), 25.0, 1926.0, 152.0, 6.0},
        {Padded({1, 2, 3}, 230), -25.0, 1826.0, -148.0, 6.0},
        {Padded({0, 0, 0}, 230), 1e300, 0.0, 0.0, 0.0},
        // A term that overflows is no zero term.
        {highTerm, 25.0, inf, inf, inf},
        // NaN stays NaN where the curve depends on x.
        {{5, 0, 0}, nan, nan, nan, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c.size() << " coefficients at " << c.x);
        const double got[] = {PolynomialAt(c.c, c.x), PolynomialAt(c.c, c.x, 1), PolynomialAt(c.c, c.x, 2)};
        const double expected[] = {c.value, c.slope, c.curvature};
        for (int order = 0; order < 3; ++order) {
            if (std::isnan(expected[order]))
                EXPECT_TRUE(std::isnan(got[order])) << "order " << order;
            else
                EXPECT_EQ(got[order], expected[order]) << "order " << order;
        }
    }
}

} // namespace
