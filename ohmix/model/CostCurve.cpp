/*
 * Implements the polynomial cost curve: construction, reset to the default, evaluation through
 * PolynomialAt, and the three-coefficient view used for reading, writing and comparing.
 */
#include "CostCurve.h"

#include <algorithm>
#include <utility>

#include <Polynomial.h>

CostCurve::CostCurve()
{
    Reset();
}

CostCurve::CostCurve(std::vector<double> coefficients, double min, double max)
    : Coefficients(std::move(coefficients)), Min(min), Max(max)
{
}

void CostCurve::Reset()
{
    // Clearing first also sets Min to 0; only Max is then raised.
    Clear();
    Coefficients = {1.0, 1.0, 1.0};
    Max = 999.9;
}

void CostCurve::Clear()
{
    Coefficients.clear();
    Min = 0.0;
    Max = 0.0;
}

double CostCurve::Evaluate(double P) const
{
    return PolynomialAt(Coefficients, P);
}

void CostCurve::WidenToQuadratic()
{
    if (Coefficients.size() < 3)
        Coefficients.resize(3, 0.0);
}

CostCurve CostCurve::QuadraticPart() const
{
    CostCurve part({0.0, 0.0, 0.0}, Min, Max);
    // Copies at most three leading coefficients into the zero-filled part: {5, 2} gives {5, 2, 0},
    // and {1, 2, 3, 4} gives {1, 2, 3}.
    std::copy_n(Coefficients.begin(), std::min<std::size_t>(Coefficients.size(), 3), part.Coefficients.begin());
    return part;
}

bool CostCurve::operator==(const CostCurve& other) const
{
    const std::size_t compared = std::min<std::size_t>(Coefficients.size(), 3);
    // Both sides are capped at three, so {1, 2, 3, 4} equals {1, 2, 3}, while {1, 2} differs from
    // {1, 2, 0}.
    if (std::min<std::size_t>(other.Coefficients.size(), 3) != compared)
        return false;
    return Min == other.Min && Max == other.Max
        && std::equal(Coefficients.begin(), Coefficients.begin() + compared, other.Coefficients.begin());
}
