#include <flowcore/CostCurve.h>

#include <algorithm>

#include <Polynomial.h>


CostCurve::CostCurve() : Coefficients{0.0, 0.2}, Polynomial(true), Min(0.0), Max(2.0) {}

CostCurve::CostCurve(const std::vector<double>& coefficients, double min, double max)
{
    Clear();
    Coefficients = coefficients;
    Min = min;
    Max = max;
    Polynomial = true;
}

CostCurve::CostCurve(const CostCurve& other) : Polynomial(false), Min(0.0), Max(0.0)
{
    Assign(other);
}

CostCurve& CostCurve::operator=(const CostCurve& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

CostCurve::~CostCurve() = default;

double CostCurve::Cost(double x) const
{
    if (Polynomial)
        return PolynomialAt(Coefficients, x);
    // Piecewise linear: a curve without a usable segment gives 0.
    const std::size_t n = std::min(Points.size(), Values.size());
    if (n == 0)
        return 0.0;
    if (n == 1)
        return Values[0];
    std::size_t segment = 0;
    for (std::size_t i = 1; i < n && segment == 0; ++i)
        if (Points[i - 1] <= x && x <= Points[i])
            segment = i;
    if (segment == 0) {
        // No segment holds x: clamp into [Min, Max] on the first or last
        // segment, without searching again. Within [Min, Max] beyond the
        // points the end segment nearer x goes on: no output is priced at 0
        // because the points do not reach it.
        if (x < Min) {
            x = Min;
            segment = 1;
        }
        if (x > Max) {
            x = Max;
            segment = n - 1;
        }
        if (segment == 0)
            segment = x < Points.front() ? 1 : n - 1;
    }
    const double slope =
        (Values[segment] - Values[segment - 1]) / (Points[segment] - Points[segment - 1]);
    return Values[segment - 1] - Points[segment - 1] * slope + slope * x;
}

bool CostCurve::Clear()
{
    Coefficients.clear();
    Points.clear();
    Values.clear();
    Min = 0.0;
    Max = 0.0;
    Polynomial = false;
    return true;
}

bool CostCurve::Assign(const CostCurve& other)
{
    if (this == &other)
        return true;
    Clear();
    Min = other.Min;
    Max = other.Max;
    Polynomial = other.Polynomial;
    if (Polynomial) {
        Coefficients = other.Coefficients;
    } else {
        Points = other.Points;
        Values = other.Values;
    }
    return true;
}
