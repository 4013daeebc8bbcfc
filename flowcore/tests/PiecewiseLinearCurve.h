#ifndef FLOWCORE_TESTS_PIECEWISELINEARCURVE_H
#define FLOWCORE_TESTS_PIECEWISELINEARCURVE_H

// A piecewise-linear cost curve through the points (MW) and values, on the
// range of its points unless another is given.

#include <flowcore/CostCurve.h>

#include <utility>
#include <vector>

namespace flowcore_test {

inline CostCurve PiecewiseLinearCurve(std::vector<double> points, std::vector<double> values)
{
    CostCurve curve;
    curve.Clear();
    curve.Min = points.front();
    curve.Max = points.back();
    curve.Points = std::move(points);
    curve.Values = std::move(values);
    return curve;
}

inline CostCurve PiecewiseLinearCurve(std::vector<double> points, std::vector<double> values, double min, double max)
{
    CostCurve curve = PiecewiseLinearCurve(std::move(points), std::move(values));
    curve.Min = min;
    curve.Max = max;
    return curve;
}

} // namespace flowcore_test

#endif
