// Element-wise functions, random numbers, min, max and sleep.

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "NumericConversion.h"
#include "RandomGenerator.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace {

// The function of a Real, or of each element of a Matrix (a new matrix of
// the same size); anything else raises "Illegal data type".
Data* ApplyElementwise(std::vector<Data*>& arguments, std::vector<Data*>& results,
                       double (*function)(double))
{
    results.clear();
    if (arguments.size() != 1)
        RaiseDataError("Incorrent number of arguments");
    Data* argument = arguments[0];
    if (IsReal(argument))
        return Deliver(results, NewReal(function(RealOf(argument)), ""));
    if (!IsMatrix(argument))
        RaiseDataError("Illegal data type");
    const TNT::Matrix<double>& source = MatrixOf(argument);
    TNT::Matrix<double> value(source.num_rows(), source.num_cols(), 0.0);
    for (int i = 1; i <= source.num_rows(); ++i)
        for (int j = 1; j <= source.num_cols(); ++j)
            value(i, j) = function(source(i, j));
    return Deliver(results, NewMatrix(value, ""));
}

double Cosine(double x) { return std::cos(x); }
double Sine(double x) { return std::sin(x); }
double Tangent(double x) { return std::tan(x); }
double Magnitude(double x) { return std::fabs(x); }
double Exponential(double x) { return std::exp(x); }

// A rows x cols matrix of random numbers drawn row by row.
Matrix* RandomMatrix(int rows, int cols)
{
    TNT::Matrix<double> value(rows, cols, 0.0);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            value(i, j) = NextScriptRandom();
    return NewMatrix(value, "");
}

// The count of a rand() size argument, or 0 when it is no valid size.
long long RandomCount(const Data* d)
{
    return IsReal(d) ? TruncateSaturated(RealOf(d)) : 0;
}

// Running extreme of a matrix, rows in order and within a row the columns:
// the element replaces the running value unless `keeps(running, element)`.
// An empty matrix has no extreme and raises `message`.
double Extreme(const Data* argument, bool (*keeps)(double, double), const char* message)
{
    if (IsReal(argument))
        return RealOf(argument);
    const TNT::Matrix<double>& m = MatrixOf(argument);
    if (m.num_rows() < 1 || m.num_cols() < 1)
        RaiseDataError(message);
    double running = m(1, 1);
    for (int i = 1; i <= m.num_rows(); ++i)
        for (int j = 1; j <= m.num_cols(); ++j)
            if (!keeps(running, m(i, j)))
                running = m(i, j);
    return running;
}

// min and max: exactly one Real or Matrix.
Data* ExtremeBuiltin(std::vector<Data*>& arguments, std::vector<Data*>& results,
                     bool (*keeps)(double, double), const char* message)
{
    results.clear();
    if (arguments.size() != 1 || IsString(arguments[0]))
        RaiseDataError(message);
    return Deliver(results, NewReal(Extreme(arguments[0], keeps, message), ""));
}

bool StrictlySmaller(double running, double element) { return running < element; }
bool StrictlyLarger(double running, double element) { return running > element; }

} // namespace

Data* Builtin_cos(std::vector<Data*>& a, std::vector<Data*>& r) { return ApplyElementwise(a, r, Cosine); }
Data* Builtin_sin(std::vector<Data*>& a, std::vector<Data*>& r) { return ApplyElementwise(a, r, Sine); }
Data* Builtin_tan(std::vector<Data*>& a, std::vector<Data*>& r) { return ApplyElementwise(a, r, Tangent); }
Data* Builtin_abs(std::vector<Data*>& a, std::vector<Data*>& r) { return ApplyElementwise(a, r, Magnitude); }
Data* Builtin_exp(std::vector<Data*>& a, std::vector<Data*>& r) { return ApplyElementwise(a, r, Exponential); }

// rand(): one number; rand(n): 1 x n; rand(m, n): m x n. Counts are
// truncated and must be at least 1 and within the matrix size limit.
Data* Builtin_rand(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    if (arguments.empty())
        return Deliver(results, NewReal(NextScriptRandom(), ""));
    if (arguments.size() == 1) {
        long long n = RandomCount(arguments[0]);
        if (MatrixSizeAllowed(1, n, 1))
            return Deliver(results, RandomMatrix(1, static_cast<int>(n)));
    }
    if (arguments.size() == 2) {
        long long m = RandomCount(arguments[0]), n = RandomCount(arguments[1]);
        if (MatrixSizeAllowed(m, n, 1))
            return Deliver(results, RandomMatrix(static_cast<int>(m), static_cast<int>(n)));
    }
    RaiseDataError("Wrong rand() arguments");
}

// srand(): seeds with the calendar time; srand(s): with s truncated to 64
// bits (saturated), of which the low 32 bits count. Returns 0.
Data* Builtin_srand(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    if (arguments.size() > 1)
        RaiseDataError("Incorrent number of Srand() arguments");
    std::uint64_t seed;
    if (arguments.empty()) {
        seed = static_cast<std::uint64_t>(std::time(nullptr));
    } else {
        if (!IsReal(arguments[0]))
            RaiseDataError("Wrong Srand() data type");
        seed = static_cast<std::uint64_t>(TruncateSaturated(RealOf(arguments[0])));
    }
    SeedScriptRandom(static_cast<std::uint32_t>(seed & 0xffffffffu));
    return Deliver(results, NewReal(0.0, ""));
}

Data* Builtin_min(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return ExtremeBuiltin(arguments, results, StrictlySmaller, "Wrong min() arguments");
}

Data* Builtin_max(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return ExtremeBuiltin(arguments, results, StrictlyLarger, "Wrong max() arguments");
}

// sleep(t): pauses the whole program t milliseconds, truncated; 0 and
// negative durations pause 1 millisecond. Returns t untruncated.
Data* Builtin_sleep(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    RequireArguments(arguments, {RealType}, "Incorrent number of Sleep() arguments", "Wrong Sleep() argument type");
    double t = RealOf(arguments[0]);
    long long ms = TruncateSaturated(t);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms < 1 ? 1 : ms));
    return Deliver(results, NewReal(t, ""));
}
