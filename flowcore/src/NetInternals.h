// What a flowcore network keeps for its solvers behind the installed
// interface: the bus couplings, the Newton-Raphson stepper and the DC
// network the next DF() forms the factors from.
#ifndef FLOWCORE_NETINTERNALS_H
#define FLOWCORE_NETINTERNALS_H

#include <flowcore/Net.h>

#include <BusCouplings.h>
#include <DCNetwork.h>
#include <NewtonStepper.h>

#include <memory>

#include <rawcase/PTIRecordLines.h>

struct Net::Internals {
    // The couplings the mismatches and the Newton-Raphson iterations read,
    // as GatherCouplings left them.
    BusCouplings couplings;
    // The step's matrix and factors, and the Jacobian kept for Jac().
    NewtonStepper newton;
    // Set by DCFlow: the DC network as it saw it; DF() forms DF from it.
    std::unique_ptr<DCNetwork> pendingDF;
    // While a raw case read builds the network: the line of each record,
    // which the report of a record left out names.
    PTIRecordLines recordLines;

    // The couplings of net (reads its Y; NetCouplings.h).
    static BusCouplings Couplings(const Net& net);
    // couplings := those of net, with the loads of its buses.
    void GatherCouplings(Net& net);
    // The network as the lossless DC model takes it, at BranchAngles
    // (DCModel.cpp).
    static DCNetwork DCModel(const Net& net);
};

#endif
