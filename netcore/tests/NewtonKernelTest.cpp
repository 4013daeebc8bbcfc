// The Newton-Raphson kernel on couplings gathered by hand: swing bus 0; bus 1
// joined to it and, by two parallel circuits, to bus 2; bus 3 reached only by
// an out-of-service branch from bus 2 (Y(2, 3) = 0), hence isolated.
#include "BusCouplings.h"
#include "InjectionTerms.h"
#include "JacobianEntries.h"
#include "NewtonStepper.h"

#include <SparseLU.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <map>
#include <utility>
#include <vector>

namespace {

using Complex = std::complex<double>;

const Complex Line01 = 1.0 / Complex(0.01, 0.1);
// One of the two parallel 1-2 circuits; the mutual term -2 * Circuit12 covers both of them.
const Complex Circuit12 = 1.0 / Complex(0.02, 0.25);

BusCouplings Fixture()
{
    BusCouplings couplings;
    // AddBus takes the self admittance, series terms plus a shunt, and whether the bus is
    // isolated; each AddNeighbour that follows belongs to the bus just added.
    couplings.AddBus(Line01 + Complex(0.0, 0.02), false);
    couplings.AddNeighbour(1, -Line01);
    couplings.AddBus(Line01 + 2.0 * Circuit12 + Complex(0.0, 0.05), false);
    couplings.AddNeighbour(0, -Line01);
    // Bus 2 is listed twice, once per circuit, each time with the summed mutual admittance; the
    // injection test shows that the repeat is counted once.
    couplings.AddNeighbour(2, -2.0 * Circuit12);
    couplings.AddNeighbour(2, -2.0 * Circuit12);
    couplings.AddBus(2.0 * Circuit12 + Complex(0.03, -0.2), false);
    couplings.AddNeighbour(1, -2.0 * Circuit12);
    couplings.AddNeighbour(1, -2.0 * Circuit12);
    // The out-of-service branch leaves a neighbour with zero coupling, so bus 3 adds nothing to
    // bus 2's injection.
    couplings.AddNeighbour(3, 0.0);
    // Marked isolated, bus 3 gets only a unit diagonal in the Jacobian.
    couplings.AddBus(Complex(0.0, 0.1), true);
    couplings.AddNeighbour(2, 0.0);
    // Complete comes after the last neighbour, and RefreshAngles follows every change of theta or
    // v, as InjectionAt also does, before Injection reads them.
    couplings.Complete();
    couplings.v = {1.02, 0.97, 0.95, 1.01};
    couplings.theta = {0.0, -0.05, -0.12, 0.3};
    couplings.RefreshAngles();
    return couplings;
}

// The couplings are taken by value so that a perturbation never reaches the caller's fixture.
// Unknowns 0..2 are the angles of buses 1..3 and 3..5 their magnitudes, so unknown 4 moves bus 2's
// magnitude.
Complex InjectionAt(BusCouplings couplings, int i, int unknown, double step)
{
    const int bus = unknown % 3 + 1;
    (unknown < 3 ? couplings.theta : couplings.v)[bus] += step;
    couplings.RefreshAngles();
    return couplings.Injection(i);
}

// The entries as a map, each position put once.
std::map<std::pair<int, int>, double> Entries(const BusCouplings& couplings,
                                              const MagnitudeLayout& layout)
{
    std::map<std::pair<int, int>, double> entries;
    ForEachJacobianEntry(couplings, layout, [&](int i) { return couplings.Injection(i); },
                         [&](int r, int c, double value) {
                             // emplace fails on a position already present, which flags an entry
                             // put twice.
                             EXPECT_TRUE(entries.emplace(std::make_pair(r, c), value).second)
                                 << r << ", " << c << " put twice";
                         });
    return entries;
}

TEST(NewtonKernel, InjectionCountsAParallelNeighbourOnce)
{
    const BusCouplings couplings = Fixture();
    // t12 is theta1 - theta2 = -0.05 + 0.12; bus 2 sees the angle -t12.
    const double v1 = 0.97, v2 = 0.95, t12 = 0.07;
    const Complex y12 = -2.0 * Circuit12;
    // Only one term is taken for bus 1, although bus 2 lists it twice, and none for bus 3, whose
    // coupling is zero.
    const Complex expected = std::conj(couplings.ySelf[2]) * v2 * v2
                             + v2 * v1 * std::conj(y12) * std::polar(1.0, -t12);
    EXPECT_NEAR(std::abs(couplings.Injection(2) - expected), 0.0, 1e-12);
}

// A model's own neighbour list, parallel circuits repeating a neighbour:
// bus 1 of the fixture at its voltages, its terms in list order.
TEST(NewtonKernel, BusInjectionOfANeighbourListTakesEachNeighbourOnce)
{
    const BusCouplings couplings = Fixture();
    // Bus 1's neighbours in list order, with bus 2 repeated for its second circuit.
    const std::vector<int> neighbours = {2, 0, 2};
    const Complex y1[] = {-2.0 * Circuit12, -Line01, -2.0 * Circuit12};
    int terms = 0;
    // The first callback tells BusInjection whether entry m repeats an earlier one, and the term
    // callback is asked only for entries that do not, so three entries yield two terms.
    const Complex s = BusInjection(
        couplings.v[1], couplings.ySelf[1], neighbours.size(),
        [&neighbours](std::size_t m) { return RepeatsEarlier(neighbours.begin(), neighbours.begin() + m); },
        [&](std::size_t m) {
            ++terms;
            const double t = couplings.theta[1] - couplings.theta[neighbours[m]];
            // Each term carries the neighbour's magnitude, the mutual admittance, and the cosine
            // and sine of the angle difference.
            return NeighbourVoltage{couplings.v[neighbours[m]], y1[m], std::cos(t), std::sin(t)};
        });
    EXPECT_EQ(terms, 2);
    const double v1 = 0.97;
    Complex expected = std::conj(couplings.ySelf[1]) * v1 * v1;
    for (const int k : {2, 0})
        expected += v1 * couplings.v[k] * std::conj(k == 0 ? -Line01 : -2.0 * Circuit12)
                    * std::polar(1.0, couplings.theta[1] - couplings.theta[k]);
    EXPECT_NEAR(std::abs(s - expected), 0.0, 1e-12);
}

// Rows and columns 0..2: angles of buses 1..3; 3..5: their magnitudes.
TEST(NewtonKernel, JacobianIsTheDerivativeOfTheInjectionsAndIsolatedBusesStandApart)
{
    const BusCouplings couplings = Fixture();
    // Magnitudes are unknown at buses 1..3, so the system has three angle and three magnitude
    // rows.
    const auto entries = Entries(couplings, MagnitudeLayout(4, {1, 2, 3}, MagnitudeRows::PQBuses));
    const auto at = [&entries](int r, int c) {
        const auto found = entries.find({r, c});
        return found == entries.end() ? 0.0 : found->second;
    };
    // A central difference with h 1e-6 errs by about h squared, well inside the 1e-7 tolerance.
    const double h = 1e-6;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const int rowBus = r % 3 + 1, columnBus = c % 3 + 1;
            // The rows and columns of isolated bus 3 hold only a 1 on the diagonal, and nothing
            // else is placed there.
            if (rowBus == 3 || columnBus == 3) {
                EXPECT_EQ(at(r, c), r == c ? 1.0 : 0.0) << r << ", " << c;
                EXPECT_EQ(entries.count({r, c}), r == c ? 1u : 0u) << r << ", " << c;
                continue;
            }
            const Complex d = (InjectionAt(couplings, rowBus, c, h) - InjectionAt(couplings, rowBus, c, -h))
                              / (2 * h);
            // Rows 0..2 compare the active part of the derivative and rows 3..5 the reactive part.
            EXPECT_NEAR(at(r, c), r < 3 ? d.real() : d.imag(), 1e-7) << r << ", " << c;
        }
    }
}

TEST(NewtonKernel, HeldMagnitudeSolvesAsTheSystemWithoutIt)
{
    const BusCouplings couplings = Fixture();
    // With bus 2 holding its magnitude the system has five unknowns: three angles and the
    // magnitudes of buses 1 and 3.
    const std::vector<int> unknown = {1, 3}; // bus 2 holds its magnitude
    const std::vector<double> mismatch = {0.1, -0.2, 0.0, 0.05, 0.0};
    const auto injection = [&couplings](int i) { return couplings.Injection(i); };

    std::vector<double> all;
    // The five rows are spread over all six, with a zero in held bus 2's magnitude row 4, so the
    // fifth mismatch moves to row 5.
    MismatchOfAllBuses(4, unknown, [&mismatch](int r) { return mismatch[r]; }, all);
    EXPECT_EQ(all, (std::vector<double>{0.1, -0.2, 0.0, 0.05, 0.0, 0.0}));
    NewtonStepper stepper;
    stepper.BeginSolution();
    // Step solves the full-sized rows in place and returns false when the Jacobian is singular.
    ASSERT_TRUE(stepper.Step(couplings, unknown, injection, [&mismatch](int r) { return mismatch[r]; }, all));

    // Starting at size 0, the matrix takes the layout's size of 5 from AssembleJacobian.
    SparseMatrix smaller(0);
    AssembleJacobian(couplings, MagnitudeLayout(4, unknown, MagnitudeRows::PQBuses), injection, smaller);
    ASSERT_EQ(smaller.Size(), 5);
    SparseLU reference;
    reference.Factor(smaller);
    ASSERT_FALSE(reference.Singular());
    std::vector<double> expected = mismatch;
    reference.Solve(expected, 1);
    // Maps each row of the smaller system to its row among all six, skipping row 4.
    const std::vector<int> rowOfAll = {0, 1, 2, 3, 5};
    for (int r = 0; r < 5; ++r)
        EXPECT_NEAR(all[rowOfAll[r]], expected[r], 1e-12) << r;
    // The held magnitude gets no correction.
    EXPECT_EQ(all[4], 0.0);

    // Read back, the step's Jacobian is the smaller one, entry by entry;
    // then nothing is left to read.
    ASSERT_TRUE(stepper.Unread());
    EXPECT_EQ(stepper.KeptSize(), 5);
    std::map<std::pair<int, int>, double> back, direct;
    stepper.ReadBack([&back](int r, int c, double value) { back[{r, c}] = value; });
    smaller.ForEachEntry([&direct](int r, int c, double value) { direct[{r, c}] = value; });
    EXPECT_EQ(back, direct);
    EXPECT_FALSE(stepper.Unread());
}

// A Jacobian a model keeps itself reads back as it stands; a singular step
// keeps its own and leaves the mismatch in place of corrections.
TEST(NewtonKernel, KeptJacobianReadsBackAsKeptAndASingularStepSolvesNothing)
{
    NewtonStepper stepper;
    // Set appends rather than replaces, so (0, 0) is kept twice and reads back in order as three
    // entries, the last holding 3.0.
    SparseMatrix kept(2);
    kept.Set(0, 0, 4.0);
    kept.Set(1, 0, -1.0);
    kept.Set(0, 0, 3.0);
    stepper.Keep(kept);
    EXPECT_EQ(stepper.KeptSize(), 2);
    std::vector<SparseMatrix::Entry> back;
    stepper.ReadBack([&back](int r, int c, double value) { back.push_back({r, c, value}); });
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].Value, 3.0);
    EXPECT_EQ(back[1].Row, 1);

    // Bus 1 joined to the swing bus by an open line: its rows are zero.
    BusCouplings open;
    // Both self and mutual admittances are zero, so bus 1's two rows of the Jacobian are zero and
    // it is singular.
    open.AddBus(Complex(0.0, 0.0), false);
    open.AddNeighbour(1, 0.0);
    open.AddBus(Complex(0.0, 0.0), false);
    open.AddNeighbour(0, 0.0);
    open.Complete();
    open.v = {1.0, 1.0};
    open.theta = {0.0, 0.0};
    open.RefreshAngles();
    stepper.BeginSolution();
    std::vector<double> rows;
    // One unknown magnitude, at bus 1, gives two rows: its angle and its magnitude.
    EXPECT_FALSE(stepper.Step(open, {1}, [&open](int i) { return open.Injection(i); },
                              [](int r) { return r == 0 ? 0.5 : -0.25; }, rows));
    // A failed step leaves the mismatch rows untouched rather than corrections.
    EXPECT_EQ(rows, (std::vector<double>{0.5, -0.25}));
    // A singular step still leaves a Jacobian to read back.
    EXPECT_TRUE(stepper.Unread());
    EXPECT_EQ(stepper.KeptSize(), 2);
}

TEST(NewtonKernel, ANetworkOfNoneOrOneBusHasAnEmptySystem)
{
    // With no bus, or only the swing bus, nothing is unknown.
    for (const int n : {0, 1}) {
        BusCouplings couplings;
        if (n == 1)
            couplings.AddBus(Complex(0.0, 0.1), false);
        couplings.Complete();
        couplings.RefreshAngles();
        std::vector<double> rows = {1.0};
        // The 1.0 put in beforehand is cleared, so the rows come back empty.
        MismatchOfAllBuses(n, {}, [](int) { return 1.0; }, rows);
        EXPECT_TRUE(rows.empty()) << n;
        SparseMatrix jacobian(3);
        // The matrix, made at size 3, is resized to 0 with no entries.
        AssembleJacobian(couplings, MagnitudeLayout(n, {}, MagnitudeRows::AllBuses),
                         [](int) { return Complex(); }, jacobian);
        EXPECT_EQ(jacobian.Size(), 0) << n;
        EXPECT_TRUE(jacobian.Entries().empty()) << n;
    }
}

} // namespace
