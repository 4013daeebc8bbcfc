#ifndef OHMIX_MODEL_ANGLECONVERSIONS_H
#define OHMIX_MODEL_ANGLECONVERSIONS_H

#include <cmath>
#include <complex>

// The network model's value of pi; records hold degrees, the model radians.
constexpr double ModelPi = 3.141592653589793;

// Radians to degrees: radians * 180 / pi.
inline double RadToDeg(double radians)
{
    return radians * 180.0 / ModelPi;
}

// Degrees to radians: degrees * pi / 180.
inline double DegToRad(double degrees)
{
    return degrees * ModelPi / 180.0;
}

// (magnitude, angle in radians) held as (real, imaginary) -> the rectangular
// phasor (m cos a, m sin a).
inline std::complex<double> PolarToRect(const std::complex<double>& polar)
{
    return {polar.real() * std::cos(polar.imag()), polar.real() * std::sin(polar.imag())};
}

#endif
