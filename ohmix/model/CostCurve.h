#ifndef OHMIX_MODEL_COSTCURVE_H
#define OHMIX_MODEL_COSTCURVE_H

#include <vector>

// Cost curve of a generator or demand curve of a load: the polynomial
// c0 + c1 P + c2 P^2 + ... in the active power P (MW), with a lower and an
// upper limit of P (MW) that evaluation does not apply.
class CostCurve {
public:
    // The default curve 1 + P + P^2 on [0, 999.9].
    CostCurve();
    // A polynomial curve of the coefficients (c0 first).
    CostCurve(std::vector<double> coefficients, double min, double max);
    CostCurve(const CostCurve& other) = default;
    CostCurve& operator=(const CostCurve& other) = default;

    // Back to the default curve.
    void Reset();
    // No coefficients, both limits 0.
    void Clear();
    // The polynomial at P (MW); 0 for a curve without coefficients. Zero
    // coefficients add nothing, however high their power.
    double Evaluate(double P) const;
    // Extends a curve of fewer than three coefficients to three with zeros
    // (a quadratic's A, B and C), so that they can be read and written.
    void WidenToQuadratic();
    // The same limits with the first three coefficients (missing ones 0).
    CostCurve QuadraticPart() const;

    // Equal limits and equal first three coefficients (exact comparison);
    // further coefficients are not compared. A curve with fewer than three
    // coefficients equals only a curve with the same leading ones.
    bool operator==(const CostCurve& other) const;
    bool operator!=(const CostCurve& other) const { return !(*this == other); }

    std::vector<double> Coefficients;
    double Min = 0.0;
    double Max = 0.0;
};

#endif
