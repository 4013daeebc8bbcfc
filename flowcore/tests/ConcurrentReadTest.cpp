// Hosts that read and solve networks on several threads at once: each Net is
// read with its own bus names and solved as a serial run solves it, also by
// the optimal power flows.

#include "DCOPFTestCases.h"
#include "FlowcoreTestCases.h"

#include <gtest/gtest.h>

#include <complex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace flowcore_test;

namespace {

// Three buses whose generator and branches name their buses by name.
std::string NamedCase()
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.0, 0.0, "'BUS 1'"),
               BusLine(2, 2, 20, 10, 0, 0, 1.0, 0.0, "'BUS 2'"),
               BusLine(3, 1, 80, 30, 0, 0, 1.0, 0.0, "'BUS 3'")};
    c.gens = {GenLine(1, "'1 '", 0, 0), GenLine(2, "'1 '", 40, 0)};
    c.branches = {BranchLine(1, 2, 0.01, 0.1, 0.02), BranchLine(2, 3, 0.02, 0.2, 0.02),
                  BranchLine(1, 3, 0.01, 0.15)};
    std::string text = c.Text();
    // The second generator names bus 2 by its name.
    const std::string gen2 = GenLine(2, "'1 '", 40, 0);
    text.replace(text.find(gen2), 1, "'BUS 2'");
    return text;
}

// Voltages of every bus after the solve, with the iteration count.
struct Solution {
    int iterations = -1;
    std::vector<std::complex<double>> voltages;
    bool operator==(const Solution& other) const
    {
        return iterations == other.iterations && voltages == other.voltages;
    }
};

Solution Solve(Net& net)
{
    Solution s;
    net.NRMaxPMis() = 1e-10;
    net.NRMaxQMis() = 1e-10;
    s.iterations = net.NewtonRaphson();
    for (const Bus& bus : net.Buses())
        s.voltages.push_back(bus.V);
    return s;
}

Solution SolveFile()
{
    std::string path = Ieee14Path();
    Net net(path);
    return Solve(net);
}

Solution SolveText(const std::string& text)
{
    std::istringstream in(text);
    Net net(in);
    return Solve(net);
}

TEST(ConcurrentRead, EightThreadsReadingAndSolvingGiveTheSerialResult)
{
    const std::string named = NamedCase();
    const Solution ieee14 = SolveFile();
    const Solution three = SolveText(named);
    ASSERT_EQ(ieee14.voltages.size(), 14u);
    ASSERT_EQ(three.voltages.size(), 3u);

    const int threads = 8;
    const int rounds = 10;
    std::vector<int> differing(threads, 0);
    std::vector<std::thread> hosts;
    for (int t = 0; t < threads; ++t) {
        hosts.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r) {
                const bool file = (t + r) % 2 == 0;
                if (!(file ? SolveFile() == ieee14 : SolveText(named) == three))
                    ++differing[t];
            }
        });
    }
    for (std::thread& host : hosts)
        host.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(differing[t], 0) << "thread " << t;
}

// The DC OPF's cost and the generation it dispatches.
std::vector<double> MarketOptimum()
{
    auto net = ReadMarket(ThreeBusMarket(), ThreeBusSupply());
    std::vector<double> optimum{net->DCOPF()};
    for (const Bus& bus : net->Buses())
        for (const Generator* gen : bus.GenPtrs)
            optimum.push_back(gen->PG());
    return optimum;
}

TEST(ConcurrentRead, EightThreadsSolvingOptimalPowerFlowsGiveTheSerialResult)
{
    const std::vector<double> serial = MarketOptimum();
    ASSERT_NEAR(serial[0], 2853.0, 1e-5);
    const int threads = 8;
    std::vector<int> differing(threads, 0);
    std::vector<std::thread> hosts;
    for (int t = 0; t < threads; ++t)
        hosts.emplace_back([&, t] {
            for (int r = 0; r < 10; ++r)
                if (MarketOptimum() != serial)
                    ++differing[t];
        });
    for (std::thread& host : hosts)
        host.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(differing[t], 0) << "thread " << t;
}

}  // namespace
