#ifndef FLOWCORE_CONVERSIONS_H
#define FLOWCORE_CONVERSIONS_H

#include <complex>

// Degrees to radians: x * pi / 180.
double DegToRad(double x);
// Radians to degrees: x * 180 / pi.
double RadToDeg(double x);
// (|z|, arg z) of a rectangular z; the angle in radians.
std::complex<double> RectToPolar(const std::complex<double>& z);
// (m cos a, m sin a) of a value held as (m, a), a in radians.
std::complex<double> PolarToRect(const std::complex<double>& polar);

#endif
