#include "CurveSlope.h"

#include <algorithm>
#include <cmath>

#include <Polynomial.h>

namespace {

// Index of the segment CostCurve::Cost prices x on: the first whose closed
// interval holds x, else the end segment it clamps or extends to (x then
// clamped into [Min, Max] as Cost does); 0 when there is none.
std::size_t SegmentAt(const CostCurve& c, double& x)
{
    const std::size_t n = std::min(c.Points.size(), c.Values.size());
    if (n < 2)
        return 0;
    for (std::size_t i = 1; i < n; ++i)
        if (c.Points[i - 1] <= x && x <= c.Points[i])
            return i;
    std::size_t segment = 0;
    if (x < c.Min) {
        x = c.Min;
        segment = 1;
    }
    if (x > c.Max) {
        x = c.Max;
        segment = n - 1;
    }
    return segment != 0 ? segment : x < c.Points.front() ? 1 : n - 1;
}

double SegmentSlope(const CostCurve& c, std::size_t i)
{
    return (c.Values[i] - c.Values[i - 1]) / (c.Points[i] - c.Points[i - 1]);
}

std::size_t PointCount(const CostCurve& c)
{
    return std::min(c.Points.size(), c.Values.size());
}

// How far the slope of segment i may be off, its points' rounding as the
// header says (the values less the first, which no slope sees); infinite
// for a step.
double SlopeRounding(const CostCurve& c, std::size_t i, double abscissaRounding)
{
    const double first = c.Values.front();
    const double values = PointRounding * (std::fabs(c.Values[i - 1] - first) + std::fabs(c.Values[i] - first));
    return (values + 2.0 * std::fabs(SegmentSlope(c, i)) * abscissaRounding) / (c.Points[i] - c.Points[i - 1]);
}

// True when the slope falls at point i - 1 (i >= 2) beyond the rounding of
// both segments; a step (an infinite or undefined slope) always falls.
bool SlopeFalls(const CostCurve& c, std::size_t i, double abscissaRounding)
{
    const double before = SegmentSlope(c, i - 1), after = SegmentSlope(c, i);
    if (!std::isfinite(before) || !std::isfinite(after))
        return !(after >= before) || std::isnan(before) || std::isnan(after);
    return after < before - SlopeRounding(c, i - 1, abscissaRounding) - SlopeRounding(c, i, abscissaRounding);
}

} // namespace

double Slope(const CostCurve& curve, double x)
{
    if (curve.Polynomial)
        return PolynomialAt(curve.Coefficients, x, 1);
    const std::size_t segment = SegmentAt(curve, x);
    return segment == 0 ? 0.0 : SegmentSlope(curve, segment);
}

double CostRise(const CostCurve& curve, double x)
{
    if (curve.Polynomial)
        return PolynomialWithoutConstant(curve.Coefficients, x);
    const std::size_t segment = SegmentAt(curve, x);
    if (segment == 0)
        return 0.0;
    // From the segment's first point, so that no value's size enters.
    return (curve.Values[segment - 1] - curve.Values.front()) +
           SegmentSlope(curve, segment) * (x - curve.Points[segment - 1]);
}

double Curvature(const CostCurve& curve, double x)
{
    return curve.Polynomial ? PolynomialAt(curve.Coefficients, x, 2) : 0.0;
}

double CostConstant(const CostCurve& curve)
{
    if (curve.Polynomial)
        return curve.Coefficients.empty() ? 0.0 : curve.Coefficients[0];
    return PointCount(curve) > 0 ? curve.Values.front() : 0.0;
}

double CostChange(const CostCurve& curve, double from, double to)
{
    return CostRise(curve, to) - CostRise(curve, from);
}

bool StepsUpAt(const CostCurve& curve, double x)
{
    if (curve.Polynomial)
        return false;
    for (std::size_t i = 1; i < PointCount(curve); ++i)
        if (curve.Points[i - 1] == x && curve.Points[i] == x && curve.Values[i] > curve.Values[i - 1])
            return true;
    return false;
}

double AbscissaRounding(const CostCurve& curve)
{
    const std::size_t n = PointCount(curve);
    if (curve.Polynomial || n == 0)
        return 0.0;
    return PointRounding * std::max(std::fabs(curve.Points.front()), std::fabs(curve.Points[n - 1]));
}

double AtPoint(const CostCurve& curve, double x)
{
    const double rounding = AbscissaRounding(curve);
    for (std::size_t i = 0; i < PointCount(curve); ++i)
        if (std::fabs(x - curve.Points[i]) <= rounding)
            return curve.Points[i];
    return x;
}

bool RangeLeavesPoints(const CostCurve& curve, double lo, double hi)
{
    const std::size_t n = PointCount(curve);
    if (curve.Polynomial)
        return false;
    if (n == 0)
        return true;
    const double rounding = AbscissaRounding(curve);
    return !(lo >= curve.Points.front() - rounding && hi <= curve.Points[n - 1] + rounding);
}

bool ConvexOn(const CostCurve& curve, double lo, double hi)
{
    if (!(lo <= hi))
        return false;
    if (curve.Polynomial) {
        if (curve.Coefficients.size() > 4)
            return false;
        // Up to degree 3 the second derivative is linear: its ends decide.
        return Curvature(curve, lo) >= 0.0 && Curvature(curve, hi) >= 0.0;
    }
    const std::size_t n = PointCount(curve);
    if (n < 2)
        return false;
    if (RangeLeavesPoints(curve, lo, hi))
        return false;
    const double rounding = AbscissaRounding(curve);
    for (std::size_t i = 1; i < n; ++i)
        if (!(curve.Points[i] > curve.Points[i - 1]) || (i > 1 && SlopeFalls(curve, i, rounding)))
            return false;
    return true;
}

bool NotConvexOn(const CostCurve& curve, double lo, double hi)
{
    if (curve.Polynomial) {
        // Up to degree 2 the second derivative is one number, whatever x is.
        if (curve.Coefficients.size() <= 3)
            return Curvature(curve, lo) < 0.0;
        const int points = 65;
        for (int k = 0; k < points; ++k) {
            const double x = k == points - 1 ? hi : lo + (hi - lo) * k / (points - 1);
            if (Curvature(curve, x) < 0.0)
                return true;
        }
        return false;
    }
    const std::size_t n = PointCount(curve);
    const double rounding = AbscissaRounding(curve);
    for (std::size_t i = 2; i < n; ++i)
        if (curve.Points[i - 1] >= lo - rounding && curve.Points[i - 1] <= hi + rounding &&
            SlopeFalls(curve, i, rounding))
            return true;
    return false;
}

double OutputAtPrice(const CostCurve& curve, double price, double lo, double hi)
{
    if (curve.Polynomial) {
        const std::vector<double>& a = curve.Coefficients;
        const double c1 = a.size() > 1 ? a[1] : 0.0;
        const double c2 = a.size() > 2 ? a[2] : 0.0;
        const bool cubic = a.size() > 3 && a[3] != 0.0;
        if (!cubic) {
            if (c2 > 0.0)
                return std::clamp((price - c1) / (2.0 * c2), lo, hi);
            return price > c1 ? hi : lo;
        }
        // Monotone slope: bisection to neighbouring doubles.
        if (Slope(curve, lo) >= price)
            return lo;
        if (Slope(curve, hi) < price)
            return hi;
        double below = lo, above = hi;
        for (int k = 0; k < 200; ++k) {
            const double mid = 0.5 * (below + above);
            if (mid <= below || mid >= above)
                break;
            (Slope(curve, mid) < price ? below : above) = mid;
        }
        return above;
    }
    // The first point whose right-hand segment is at least as dear as the price.
    const std::size_t n = std::min(curve.Points.size(), curve.Values.size());
    double x = curve.Points[n - 1];
    for (std::size_t i = 1; i < n; ++i)
        if (SegmentSlope(curve, i) >= price) {
            x = curve.Points[i - 1];
            break;
        }
    return std::clamp(x, lo, hi);
}
