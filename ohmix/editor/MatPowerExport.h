#ifndef OHMIX_EDITOR_MATPOWEREXPORT_H
#define OHMIX_EDITOR_MATPOWEREXPORT_H

#include <iosfwd>
#include <string>

// Writes the drawing as a MatPower case: the function `functionName`
// returning baseMVA, bus, gen, branch, areas and gencost, preceded by
// comments on the PTI23 data the format cannot carry. Line shunts of branch
// items become loads of their buses (conductance as active load, susceptance
// as a reactive source), at the buses' voltage magnitudes and `mvaBase`;
// the capacitors' BINIT joins their buses' Bs. Reals are written in the
// shortest form that reads back as the same double.
void WriteMatPowerCase(std::ostream& out, const std::string& functionName, double mvaBase);

#endif
