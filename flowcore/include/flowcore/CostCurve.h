#ifndef FLOWCORE_COSTCURVE_H
#define FLOWCORE_COSTCURVE_H

#include <vector>

// A cost (supply) or benefit (demand) curve of an element: either the
// polynomial c0 + c1 x + c2 x^2 + ... or a piecewise-linear curve through
// (Points[i], Values[i]), with the argument range [Min, Max] (MW).
class CostCurve {
public:
    // The default curve: the polynomial 0 + 0.2 x on [0, 2].
    CostCurve();
    // Polynomial with the given coefficients (constant term first) on [min, max].
    CostCurve(const std::vector<double>& coefficients, double min, double max);
    CostCurve(const CostCurve& other);
    CostCurve& operator=(const CostCurve& other);
    ~CostCurve();

    // The curve's value at x. A polynomial is evaluated at x as given, a
    // zero coefficient adding nothing however high its power; a
    // piecewise-linear curve interpolates on the first segment whose closed
    // interval holds x, or clamps x into [Min, Max] on the first or last
    // segment; an x within [Min, Max] that no segment holds lies on the end
    // segment nearer it, extended. A curve without coefficients or points
    // gives 0.
    double Cost(double x) const;
    // Empties the vectors, Min = Max = 0, Polynomial false. Returns true.
    bool Clear();
    // Clear, then copies the range, the kind and the vectors of that kind.
    bool Assign(const CostCurve& other);

    std::vector<double> Coefficients;
    std::vector<double> Points;
    std::vector<double> Values;
    bool Polynomial;
    double Min;
    double Max;
};

#endif
