#ifndef OHMIX_TESTS_AGREEMENT_SOLUTIONFORMAT_H
#define OHMIX_TESTS_AGREEMENT_SOLUTIONFORMAT_H

// What the solution tools print for a raw case, one item a line, every
// number with 17 significant digits (per unit, radians):
//   converged <1|0>
//   bus <number> <|V|> <angle>
//   flow <I> <J> <circuit without blanks> <f|t> <P> <Q>   leaving that end
//   loss <P> <Q>                                          series losses
//   dcflow <a> <b> <P in MW>           DC flow from bus a to bus b > a, all circuits
// Both tools solve the Newton-Raphson power flow to 1e-12 per unit; the DC
// flows are left out where the DC model has no solution.

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace solutionformat {

constexpr double Tolerance = 1e-12;
constexpr int Iterations = 50;

inline std::string Circuit(std::string ckt)
{
    std::string kept;
    for (char c : ckt)
        if (c != ' ')
            kept += c;
    return kept;
}

inline void Flow(int i, int j, const std::string& ckt, char end, double p, double q)
{
    std::printf("flow %d %d %s %c %.17g %.17g\n", i, j, Circuit(ckt).c_str(), end, p, q);
}

// Gathers DC flows of branches from bus i to bus j by bus pair and prints them.
class DCFlows {
public:
    void Add(int i, int j, double mw)
    {
        if (i < j)
            flows_[{i, j}] += mw;
        else
            flows_[{j, i}] -= mw;
    }
    void Print() const
    {
        for (const auto& [buses, mw] : flows_)
            std::printf("dcflow %d %d %.17g\n", buses.first, buses.second, mw);
    }

private:
    std::map<std::pair<int, int>, double> flows_;
};

} // namespace solutionformat

#endif
