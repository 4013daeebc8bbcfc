// The pi model on a branch worked by hand: R + jX = 0.03 + j0.04, so
// y = (0.03 - j0.04) / 0.0025 = 12 - j16; the tap a = 1.25 e^(j0.2); total
// charging B = 0.3; end shunts y_i = 0.01 + j0.05, y_j = 0.002 - j0.02.
#include "BranchTwoPort.h"

#include <gtest/gtest.h>

#include <complex>

namespace {

using Complex = std::complex<double>;

constexpr double R = 0.03, X = 0.04, B = 0.3, Ratio = 1.25, Angle = 0.2;
const Complex FromShunt(0.01, 0.05), ToShunt(0.002, -0.02);
const Complex Vf = std::polar(1.02, 0.1), Vt = std::polar(0.97, -0.05);

BranchTwoPort Fixture()
{
    return BranchTwoPort(R, X, B, Ratio, Angle, FromShunt, ToShunt);
}

void ExpectNear(Complex actual, Complex expected, const char* what)
{
    EXPECT_NEAR(actual.real(), expected.real(), 1e-12) << what;
    EXPECT_NEAR(actual.imag(), expected.imag(), 1e-12) << what;
}

TEST(BranchTwoPort, BusCurrentsAreTheSeriesCurrentThroughTheTapPlusChargingAndEndShunts)
{
    const BranchTwoPort pi = Fixture();
    const Complex y(12.0, -16.0), a = std::polar(Ratio, Angle), charging(0.0, B / 2.0);
    ExpectNear(pi.Tap, a, "tap");
    // Line side of the ideal transformer: Vf / a, the series current Is from
    // there to the to bus, and the charging current; the transformer passes
    // the line-side current divided by conj(a) to the from bus.
    const Complex lineSide = Vf / a;
    const Complex series = y * (lineSide - Vt);
    const Complex from = (series + charging * lineSide) / std::conj(a) + FromShunt * Vf;
    const Complex to = -series + charging * Vt + ToShunt * Vt;
    ExpectNear(pi.Yff * Vf + pi.Yft * Vt, from, "If");
    ExpectNear(pi.Ytf * Vf + pi.Ytt * Vt, to, "It");
    ExpectNear(pi.SeriesLoss(Vf, Vt), std::norm(series) * Complex(R, X), "|Is|^2 z");
}

TEST(BranchTwoPort, EndFlowsLessTheShuntsConsumptionAreTheSeriesLoss)
{
    const BranchTwoPort pi = Fixture();
    const Complex charging(0.0, B / 2.0);
    const Complex shunts = std::norm(Vf / Ratio) * std::conj(charging) + std::norm(Vt) * std::conj(charging)
                           + std::norm(Vf) * std::conj(FromShunt) + std::norm(Vt) * std::conj(ToShunt);
    ExpectNear(pi.FromFlow(Vf, Vt) + pi.ToFlow(Vf, Vt) - shunts, pi.SeriesLoss(Vf, Vt), "balance");
}

TEST(BranchTwoPort, ARatioOfZeroReadsOne)
{
    EXPECT_EQ(TapRatio(0.0), 1.0);
    EXPECT_EQ(TapRatio(0.95), 0.95);
    const BranchTwoPort zero(R, X, B, 0.0, Angle, FromShunt, ToShunt);
    const BranchTwoPort one(R, X, B, 1.0, Angle, FromShunt, ToShunt);
    EXPECT_EQ(zero.Yff, one.Yff);
    EXPECT_EQ(zero.Yft, one.Yft);
    EXPECT_EQ(zero.Ytf, one.Ytf);
    EXPECT_EQ(zero.Ytt, one.Ytt);
    EXPECT_EQ(zero.Tap, one.Tap);
    EXPECT_EQ(EndCharging(B, 0.0, true), B / 2.0);
}

TEST(BranchTwoPort, TheEndSplitIsWhatYffAndYttHoldBesideTheSeriesPart)
{
    const BranchTwoPort pi = Fixture();
    const Complex y(12.0, -16.0);
    EXPECT_DOUBLE_EQ(EndCharging(B, Ratio, true), 0.15 / 1.5625);
    EXPECT_DOUBLE_EQ(EndCharging(B, Ratio, false), 0.15);
    ExpectNear(pi.Yff, y / (Ratio * Ratio) + EndShunt(B, Ratio, FromShunt, true), "Yff");
    ExpectNear(pi.Ytt, y + EndShunt(B, Ratio, ToShunt, false), "Ytt");
}

TEST(BranchTwoPort, AnOutOfServiceTwoPortCarriesNothing)
{
    const BranchTwoPort none;
    EXPECT_EQ(none.FromFlow(Vf, Vt), 0.0);
    EXPECT_EQ(none.ToFlow(Vf, Vt), 0.0);
    EXPECT_EQ(none.SeriesLoss(Vf, Vt), 0.0);
}

}  // namespace
