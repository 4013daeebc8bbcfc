#ifndef FLOWCORE_TESTS_COMPLEXEXPECT_H
#define FLOWCORE_TESTS_COMPLEXEXPECT_H

#include <gtest/gtest.h>

#include <complex>
#include <string>

// Both parts of actual within 1e-12 of expected.
inline void ExpectNear(std::complex<double> actual, std::complex<double> expected, const std::string& what)
{
    EXPECT_NEAR(actual.real(), expected.real(), 1e-12) << what;
    EXPECT_NEAR(actual.imag(), expected.imag(), 1e-12) << what;
}

#endif
