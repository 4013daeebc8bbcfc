// The economic dispatch of Net::ED, for the studies that start from it.
#ifndef FLOWCORE_ED_H
#define FLOWCORE_ED_H

class Net;

// Shares the total load among the in-service generators as Net::ED does
// (a network with buses). Where the dispatch is refused it returns false,
// the outputs and bus sums as they were, and writes its message only when
// report is set: a study that goes on from the outputs as they are says
// nothing of a refusal it does not end with.
bool DispatchTotalLoad(Net& net, bool report);

#endif
