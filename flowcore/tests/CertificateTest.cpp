// The optimality certificate on hand-made points of one small problem: the
// optimum, and points that each break exactly one of its measures.
#include "Certificate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// x1 + x2 = 2 and x1 <= 1, x1 free, x2 >= 0. At x = (1, 1) the gradient
// (1, 2) is explained by the multipliers (2, -1): the equality takes 2 of
// both entries, the binding <= row the remaining -1 of x1's.
LinearProblem SmallProblem()
{
    LinearProblem p;
    p.nvar = 2;
    p.ncon = 2;
    p.neq = 1;
    p.rowStart = {0, 2, 3};
    p.columns = {0, 1, 0};
    p.values = {1.0, 1.0, 1.0};
    p.b = {2.0, 1.0};
    p.lower = {-NoLimit, 0.0};
    p.upper = {NoLimit, NoLimit};
    return p;
}

enum class Broken { None, Primal, Dual, Gap };

TEST(CertificateTest, EachMeasureAloneRefusesAPoint)
{
    struct Case {
        const char* what;
        std::vector<double> x, lambda, gradient;
        Broken broken;
    } cases[] = {
        {"the optimum", {1.0, 1.0}, {2.0, -1.0}, {1.0, 2.0}, Broken::None},
        {"the equality missed by 1e-6", {1.0, 1.0 + 1e-6}, {2.0, -1.0}, {1.0, 2.0}, Broken::Primal},
        {"the <= row passed by 1e-6", {1.0 + 1e-6, 1.0 - 1e-6}, {2.0, -1.0}, {1.0, 2.0}, Broken::Primal},
        {"a gradient entry of the free x1 unexplained", {1.0, 1.0}, {2.0, -1.0}, {1.0 + 1e-6, 2.0}, Broken::Dual},
        {"the <= row's multiplier of the wrong sign", {1.0, 1.0}, {2.0, 1.0}, {1.0, 2.0}, Broken::Dual},
        // (3, 2) = 2 (1, 1) + 1 (1, 0) exactly, yet moving from x1 to x2 lowers f.
        {"a gradient only a wrong-sign <= multiplier explains", {1.0, 1.0}, {2.0, 1.0}, {3.0, 2.0}, Broken::Dual},
        {"x2's rest pointing away from its only bound", {1.0, 1.0}, {2.0, -1.0}, {1.0, 2.0 - 1e-6}, Broken::Dual},
        {"the <= row slack under its multiplier", {0.5, 1.5}, {2.0, -1.0}, {1.0, 2.0}, Broken::Gap},
        {"x2 off its bound under the bound's multiplier", {1.0, 1.0}, {2.0, -1.0}, {1.0, 2.0 + 1e-6}, Broken::Gap},
    };
    const LinearProblem p = SmallProblem();
    for (const Case& c : cases) {
        const Certificate certificate = Certify(p, c.x, c.lambda, c.gradient, 3.0);
        EXPECT_EQ(certificate.Holds(), c.broken == Broken::None) << c.what;
        EXPECT_EQ(certificate.primal > CertificateTolerance, c.broken == Broken::Primal) << c.what;
        EXPECT_EQ(certificate.dual > CertificateTolerance, c.broken == Broken::Dual) << c.what;
        EXPECT_EQ(certificate.gap > CertificateTolerance, c.broken == Broken::Gap) << c.what;
    }
}

} // namespace
