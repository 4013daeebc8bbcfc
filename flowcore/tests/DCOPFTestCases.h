#ifndef FLOWCORE_TESTS_DCOPFTESTCASES_H
#define FLOWCORE_TESTS_DCOPFTESTCASES_H

// A three-bus market for the optimisation studies: buses 1 (swing), 2
// (generator) and 3 (load) in a triangle of lossless lines with X = 0.1.
//
// With bus 3 as sink, the flow on 1-3 is 2/3 P1 + 1/3 P2. For 150 MW at bus
// 3 and supply curves 10 P + 0.01 P^2 (bus 1) and 20 P + 0.01 P^2 (bus 2),
// the cheap generator alone would send 100 MW over 1-3; a rating of 60 MVA
// binds at P1 = 30, P2 = 120: cost 2853, prices 10.6 at bus 1, 22.4 at bus 2
// and 34.2 at bus 3, the line's shadow price 35.4.

#include "FlowcoreTestCases.h"

#include <sstream>
#include <string>

namespace flowcore_test {

inline std::string RatedBranchLine(int from, int to, double x, double rating, const std::string& ckt = "'1 '",
                                   double r = 0.0)
{
    std::ostringstream s;
    s << from << ',' << to << ',' << ckt << ',' << r << ',' << x << ",0.0," << rating
      << ",0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,1";
    return s.str();
}

// With r > 0 the lines have that resistance, and the AC power flow losses.
inline RawCase ThreeBusMarket(double rating13 = 60.0, double load3 = 150.0, double r = 0.0)
{
    RawCase c;
    c.buses = {BusLine(1, 3, 0, 0, 0, 0, 1.0, 0.0, "'B1'"), BusLine(2, 2, 0, 0, 0, 0, 1.0, 0.0, "'B2'"),
               BusLine(3, 1, load3, 0, 0, 0, 1.0, 0.0, "'B3'")};
    c.gens = {GenLine(1, "'1 '", 0, 0, 9999, -9999, 300, 0), GenLine(2, "'1 '", 0, 0, 9999, -9999, 300, 0)};
    c.branches = {RatedBranchLine(1, 2, 0.1, 0.0, "'1 '", r), RatedBranchLine(1, 3, 0.1, rating13, "'1 '", r),
                  RatedBranchLine(2, 3, 0.1, 0.0, "'1 '", r)};
    return c;
}

inline const char* ThreeBusSupply()
{
    return "     1,'1 ',    0.0000,  300.0000,    0.0000,   10.0000,    0.0100\n"
           "     2,'1 ',    0.0000,  300.0000,    0.0000,   20.0000,    0.0100\n";
}

// Reads the case and its supply (and demand, when given) files.
inline std::unique_ptr<Net> ReadMarket(const RawCase& rawCase, const std::string& supply,
                                       const std::string& demand = "")
{
    std::unique_ptr<Net> net = ReadNet(rawCase);
    std::istringstream supplyIn(supply), demandIn(demand);
    net->ReadSupply(supplyIn);
    net->ReadDemand(demandIn);
    return net;
}

} // namespace flowcore_test

#endif
