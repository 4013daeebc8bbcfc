// Solves a raw case with the main program's network model and prints the
// solution (SolutionFormat.h).
//
//   ohmix_model_solution case.raw

#include "Net.h"
#include "SolutionFormat.h"

#include <cstdio>
#include <cstdlib>

// Exit status 2 means wrong usage and 1 an unreadable case, with its error printed; 0 follows
// whenever a solution is printed, converged or not.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s case.raw\n", argv[0]);
        return 2;
    }
    Net net(argv[1]);
    if (!net.Valid) {
        std::fprintf(stderr, "%s\n", net.ErrorMessage.c_str());
        return 1;
    }
    net.NRMaxPMis = solutionformat::Tolerance;
    net.NRMaxQMis = solutionformat::Tolerance;
    net.NRMaxIter = solutionformat::Iterations;
    const TNT::Matrix<double> result = net.NewtonRaphson();
    // Converged needs a nonzero first result entry and the next two entries at most the 1e-12
    // tolerance.
    const bool converged = result[0][0] != 0 && result[0][1] <= solutionformat::Tolerance
                           && result[0][2] <= solutionformat::Tolerance;
    std::printf("converged %d\n", converged ? 1 : 0);
    net.LineFlows(); // a failed solution leaves the flows as they were
    for (const Bus* bus : net.Buses)
        std::printf("bus %d %.17g %.17g\n", bus->GetNumber(), bus->VoltMag, bus->VoltAngle);
    for (const Bus* bus : net.Buses)
        for (std::size_t j = 0; j < bus->Branches.size(); ++j) {
            const Branch* branch = bus->Branches[j];
            // The end letter is 'f' when this bus holds the branch's from index; Flows[j] pairs
            // with Branches[j].
            const char end = branch->FromIndex == bus->Index ? 'f' : 't';
            solutionformat::Flow(branch->GetFromBus(), branch->GetToBus(), branch->GetCircuit(), end,
                                 bus->Flows[j].real(), bus->Flows[j].imag());
        }
    std::printf("loss %.17g %.17g\n", net.TotalLoss.real(), net.TotalLoss.imag());
    if (net.DCFlow()) {
        solutionformat::DCFlows flows;
        int k = 0;
        // The k-th branch in BranchMap's order is paired with row k of DCFLOW; a pair given high
        // bus first is stored with its sign flipped.
        for (const auto& entry : net.BranchMap)
            flows.Add(entry.second->GetFromBus(), entry.second->GetToBus(), net.DCFLOW[k++][0]);
        flows.Print();
    }
    return 0;
}
