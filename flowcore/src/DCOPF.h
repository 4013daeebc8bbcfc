// What the DC optimal power flows tell the rest of the library besides their value.
#ifndef FLOWCORE_DCOPF_H
#define FLOWCORE_DCOPF_H

// True when the last Net::DCOPF, Net::DCOPFFlexD or Net::DCOPFFlexGD found a
// solution. Their -1.0 for "no solution" can also be a true optimum (a
// benefit of 1), so the prices ask here.
bool LastDCOPFSolved();

#endif
