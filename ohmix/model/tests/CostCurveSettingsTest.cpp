/*
 * Checks CostCurve's default curve, evaluation, Reset and Clear, equality, widening and quadratic
 * part, and NetSettings' default values. Each case builds values directly and checks fields or
 * results against worked numbers.
 */
#include <gtest/gtest.h>

#include "CostCurve.h"
#include "NetSettings.h"

TEST(CostCurveTest, DefaultCurveIsOnePlusPPlusPSquared)
{
    const CostCurve curve;
    EXPECT_EQ(curve.Coefficients, (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_EQ(curve.Min, 0.0);
    EXPECT_EQ(curve.Max, 999.9);
    // 1 + p + p²: at p = 1 that is 3, and at p = 10 it is 1 + 10 + 100 = 111.
    EXPECT_DOUBLE_EQ(curve.Evaluate(1.0), 3.0);
    EXPECT_DOUBLE_EQ(curve.Evaluate(10.0), 111.0);
    EXPECT_DOUBLE_EQ(curve.Evaluate(0.0), 1.0);
}

TEST(CostCurveTest, EvaluatesEveryCoefficientAndIgnoresLimits)
{
    const CostCurve cubic({2.0, 0.0, 0.0, 1.0}, 0.0, 1.0);
    // p = 3 lies above Max 1 yet is still evaluated: 2 + 0·3 + 0·9 + 1·27 = 29. An empty list sums
    // to 0.
    EXPECT_DOUBLE_EQ(cubic.Evaluate(3.0), 29.0);
    EXPECT_DOUBLE_EQ(CostCurve({}, 0.0, 10.0).Evaluate(5.0), 0.0);
}

TEST(CostCurveTest, ResetAndClear)
{
    CostCurve curve({4.0}, 2.0, 3.0);
    // Reset restores the default curve; Clear then empties the coefficients and zeroes both
    // limits.
    curve.Reset();
    EXPECT_EQ(curve, CostCurve());
    curve.Clear();
    EXPECT_TRUE(curve.Coefficients.empty());
    EXPECT_EQ(curve.Min, 0.0);
    EXPECT_EQ(curve.Max, 0.0);
}

TEST(CostCurveTest, EqualityComparesLimitsAndFirstThreeCoefficients)
{
    const CostCurve base({1.0, 2.0, 3.0, 4.0}, 0.0, 100.0);
    // Only the fourth coefficient differs, so the curves are equal: equality stops at the third.
    EXPECT_TRUE(base == CostCurve({1.0, 2.0, 3.0, 9.0}, 0.0, 100.0));
    EXPECT_TRUE(base != CostCurve({1.0, 2.0, 3.5}, 0.0, 100.0));
    EXPECT_TRUE(base != CostCurve({1.0, 2.0, 3.0}, 0.0, 99.0));
    EXPECT_TRUE(base != CostCurve({1.0, 2.0, 3.0}, 1.0, 100.0));
    // Short curves compare their coefficients without reading past the end.
    EXPECT_TRUE(CostCurve({1.0}, 0.0, 1.0) == CostCurve({1.0}, 0.0, 1.0));
    // {1} against {1, 0} is unequal, so comparison does not treat a missing coefficient as zero.
    EXPECT_TRUE(CostCurve({1.0}, 0.0, 1.0) != CostCurve({1.0, 0.0}, 0.0, 1.0));
}

TEST(CostCurveTest, WideningFillsMissingCoefficientsWithZeros)
{
    // Each entry pairs by index with given. Lists shorter than three get zeros, and longer lists
    // stay whole.
    const std::vector<std::vector<double>> widened = {{0, 0, 0}, {4, 0, 0}, {4, 5, 0}, {4, 5, 6}, {4, 5, 6, 7}};
    const std::vector<std::vector<double>> given = {{}, {4}, {4, 5}, {4, 5, 6}, {4, 5, 6, 7}};
    for (std::size_t k = 0; k < given.size(); ++k) {
        CostCurve curve(given[k], 1.0, 2.0);
        curve.WidenToQuadratic();
        EXPECT_EQ(curve.Coefficients, widened[k]);
        EXPECT_EQ(curve.Min, 1.0);
        EXPECT_EQ(curve.Max, 2.0);
    }
}

TEST(CostCurveTest, QuadraticPartKeepsLimitsAndThreeCoefficients)
{
    const CostCurve quartic({1, 2, 3, 4, 5}, 10.0, 20.0);
    EXPECT_EQ(quartic.QuadraticPart().Coefficients, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(quartic.QuadraticPart().Min, 10.0);
    EXPECT_EQ(quartic.QuadraticPart().Max, 20.0);
    // QuadraticPart pads a one-coefficient curve to three.
    EXPECT_EQ(CostCurve({7}, 0.0, 1.0).QuadraticPart().Coefficients, (std::vector<double>{7, 0, 0}));
}

TEST(NetSettingsTest, Defaults)
{
    const NetSettings settings;
    // All six label types start as "None".
    for (const QString& type : {settings.getBusLabelType(), settings.getLoadLabelType(),
                                settings.getGeneratorLabelType(), settings.getBranchLabelType(),
                                settings.getTransformerLabelType(), settings.getShuntLabelType()})
        EXPECT_EQ(type, QString("None"));
    EXPECT_FALSE(settings.BusLabelHorizontal);
    EXPECT_TRUE(settings.BranchLabelRotated);
    EXPECT_TRUE(settings.ShuntLabelHorizontal);
    EXPECT_EQ(settings.BusLabelTypes, QStringList({"None", "Voltage", "Name"}));
    EXPECT_EQ(settings.ShuntLabelTypes, QStringList({"None", "Shunt Value"}));
    EXPECT_EQ(settings.MVABase, 100.0);
    EXPECT_EQ(settings.NRMaxPMis, 0.001);
    EXPECT_EQ(settings.GSOmega, 0.333);
    EXPECT_EQ(settings.GSMaxQMis, 0.01);
    EXPECT_EQ(settings.NRMaxIter, 50);
    EXPECT_EQ(settings.GSMaxIter, 100);
    EXPECT_TRUE(settings.QLimitsCheck);
}
