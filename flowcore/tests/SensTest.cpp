// Sensitivity matrices against finite differences of the bus injections.
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace flowcore_test;

namespace {

// Selects which part of a bus voltage a step perturbs: the angle, held in the imaginary part of V,
// or the magnitude, held in the real part.
enum class By { Angle, Magnitude };

// d(P or Q of bus k)/d(angle or magnitude of bus m) by central differences of Net::NetInj.
double Derivative(Net& net, int k, int m, bool reactive, By by)
{
    // A reference into the bus, so NetInj sees each step; restoring kept afterwards stops later
    // derivatives from being taken at a shifted point.
    std::complex<double>& v = net.Buses()[m].V;
    const std::complex<double> kept = v;
    const double h = 1e-6;
    auto injection = [&](double delta) {
        v = by == By::Angle ? kept + std::complex<double>(0, delta) : kept + delta;
        const std::complex<double> s = net.NetInj(k);
        return reactive ? s.imag() : s.real();
    };
    // The central difference has O(h²) error, so with h = 1e-6 it sits well inside the 1e-5
    // tolerance used by ExpectDerivatives.
    const double d = (injection(h) - injection(-h)) / (2 * h);
    v = kept;
    return d;
}

// Every body entry of m equals the derivative of its row bus's injection by its column bus's variable.
void ExpectDerivatives(Net& net, const TNT::Array2D<double>& m, bool reactive, By by, const char* name)
{
    // Row 0 and column 0 hold bus numbers as headers, so the body starts at 1; Glob2IntBNum maps
    // those numbers to internal indices and throws on an unknown one.
    for (int r = 1; r < m.dim1(); ++r)
        for (int c = 1; c < m.dim2(); ++c) {
            const int k = net.Glob2IntBNum().at(static_cast<int>(m[r][0]));
            const int j = net.Glob2IntBNum().at(static_cast<int>(m[0][c]));
            EXPECT_NEAR(m[r][c], Derivative(net, k, j, reactive, by), 1e-5)
                << name << " row bus " << m[r][0] << " column bus " << m[0][c];
        }
}

int CountType(const Net& net, int type)
{
    int count = 0;
    // Index 0 is skipped, so the counts match the body sizes of the matrices, which also leave it
    // out.
    for (size_t k = 1; k < net.Buses().size(); ++k)
        count += net.Buses()[k].Type == type;
    return count;
}

TEST(SensTest, Ieee14MatricesAreTheInjectionDerivatives)
{
    auto net = ReadIeee14();
    net->NewtonRaphson();
    ASSERT_TRUE(net->MakeSens());
    const int nPV = CountType(*net, 2), nPQ = CountType(*net, 1);
    EXPECT_GT(nPV, 0);
    // Each dimension is a bus count plus one for the header; 14 columns is the header plus the 13
    // buses other than index 0.
    EXPECT_EQ(net->DPgDT().dim1(), nPV + 1);
    EXPECT_EQ(net->DPgDT().dim2(), 14);
    EXPECT_EQ(net->DPgDVg().dim2(), nPV + 1);
    EXPECT_EQ(net->DQlDVl().dim1(), nPQ + 1);
    EXPECT_EQ(net->DQlDVl().dim2(), nPQ + 1);
    EXPECT_EQ(net->DPlDT()[0][0], 0.0);
    EXPECT_EQ(net->DPlDT()[0][1], 2.0); // column 1 is bus index 1, whatever its type

    ExpectDerivatives(*net, net->DPgDT(), false, By::Angle, "DPgDT");
    ExpectDerivatives(*net, net->DPgDVg(), false, By::Magnitude, "DPgDVg");
    ExpectDerivatives(*net, net->DPgDVl(), false, By::Magnitude, "DPgDVl");
    ExpectDerivatives(*net, net->DPlDT(), false, By::Angle, "DPlDT");
    ExpectDerivatives(*net, net->DPlDVg(), false, By::Magnitude, "DPlDVg");
    ExpectDerivatives(*net, net->DPlDVl(), false, By::Magnitude, "DPlDVl");
    ExpectDerivatives(*net, net->DQlDT(), true, By::Angle, "DQlDT");
    ExpectDerivatives(*net, net->DQlDVg(), true, By::Magnitude, "DQlDVg");
    ExpectDerivatives(*net, net->DQlDVl(), true, By::Magnitude, "DQlDVl");

    // A second call at the same point gives the same matrices.
    const TNT::Array2D<double> first = net->DPlDVl().copy();
    // Exact equality after recomputing at unchanged voltages checks that nothing carries over
    // between calls.
    net->MakeSens();
    for (int r = 0; r < first.dim1(); ++r)
        for (int c = 0; c < first.dim2(); ++c)
            EXPECT_EQ(net->DPlDVl()[r][c], first[r][c]);
}

TEST(SensTest, NetworkWithoutGeneratorBusesHasHeaderOnlyGeneratorMatrices)
{
    auto net = ReadNet(TwoBusCase());
    net->NewtonRaphson();
    ASSERT_TRUE(net->MakeSens());
    // m refers to a matrix owned by net, which outlives sizes.
    struct Size {
        const char* name;
        const TNT::Array2D<double>& m;
        int rows, columns;
    } sizes[] = {
        {"DPgDT", net->DPgDT(), 1, 2},   {"DPgDVg", net->DPgDVg(), 1, 1}, {"DPgDVl", net->DPgDVl(), 1, 2},
        {"DPlDVg", net->DPlDVg(), 2, 1}, {"DQlDVg", net->DQlDVg(), 2, 1}, {"DQlDVl", net->DQlDVl(), 2, 2},
    };
    for (const Size& s : sizes) {
        EXPECT_EQ(s.m.dim1(), s.rows) << s.name;
        EXPECT_EQ(s.m.dim2(), s.columns) << s.name;
    }
    // The header of the single body row names bus 2, the only load bus.
    EXPECT_EQ(net->DPlDVg()[1][0], 2.0);
    ExpectDerivatives(*net, net->DQlDVl(), true, By::Magnitude, "DQlDVl");
}

} // namespace
