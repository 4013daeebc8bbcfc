// Solves a raw case with flowcore and prints the solution (SolutionFormat.h).
//
//   flowcore_solution case.raw

#include <flowcore/Net.h>

#include "SolutionFormat.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Exit status 2 means wrong usage and 1 a case read with no buses; otherwise it is 0, converged or
// not, since convergence goes on the printed "converged" line.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s case.raw\n", argv[0]);
        return 2;
    }
    std::string file = argv[1];
    Net net(file);
    if (net.Buses().empty())
        return 1;
    net.NRMaxPMis() = solutionformat::Tolerance;
    net.NRMaxQMis() = solutionformat::Tolerance;
    net.NRMaxIter() = solutionformat::Iterations;
    // Convergence is judged by the iteration count NewtonRaphson returns: a count below the limit
    // of 50 counts as converged.
    const bool converged = net.NewtonRaphson() < solutionformat::Iterations;
    std::printf("converged %d\n", converged ? 1 : 0);
    if (net.NRFailed()) {
        std::fprintf(stderr, "%s: the Newton-Raphson power flow failed\n", file.c_str());
        net.LineFlows(); // a failed run computes none: the flows at the voltages it left
    }
    for (const Bus& bus : net.Buses())
        std::printf("bus %d %.17g %.17g\n", std::abs(bus.I()), bus.V.real(), bus.V.imag());
    for (int i = 0; i < static_cast<int>(net.Buses().size()); ++i) {
        const Bus& bus = net.Buses()[i];
        for (std::size_t j = 0; j < bus.BranchPtrs.size(); ++j) {
            const Branch* branch = bus.BranchPtrs[j];
            // A branch is listed from each of its end buses; the letter says whether this bus is
            // its from bus, and Flows[j] belongs to BranchPtrs[j].
            const char end = branch->FromIndex == i ? 'f' : 't';
            solutionformat::Flow(std::abs(branch->I()), std::abs(branch->J()), branch->CKT(), end,
                                 bus.Flows[j].real(), bus.Flows[j].imag());
        }
    }
    std::printf("loss %.17g %.17g\n", net.TotalLoss().real(), net.TotalLoss().imag());
    if (net.DCFlow()) {
        solutionformat::DCFlows flows;
        // Each DCFLOW row holds two bus numbers and a flow; DCFlows sums rows onto the ordered bus
        // pair.
        for (int k = 0; k < net.DCFLOW().dim1(); ++k)
            flows.Add(static_cast<int>(net.DCFLOW()[k][0]), static_cast<int>(net.DCFLOW()[k][1]), net.DCFLOW()[k][2]);
        flows.Print();
    }
    return 0;
}
