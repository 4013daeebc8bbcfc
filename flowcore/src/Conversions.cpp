/*
 * Converts angles between degrees and radians, and complex values between rectangular and polar
 * form, stored as magnitude (real part) and angle in radians (imaginary part).
 */
#include <flowcore/Conversions.h>

#include <cmath>

namespace {
constexpr double Pi = 3.141592653589793;
}

double DegToRad(double x)
{
    return x * Pi / 180.0;
}

double RadToDeg(double x)
{
    return x * 180.0 / Pi;
}

std::complex<double> RectToPolar(const std::complex<double>& z)
{
    return {std::abs(z), std::arg(z)};
}

std::complex<double> PolarToRect(const std::complex<double>& polar)
{
    return std::polar(polar.real(), polar.imag());
}
