#ifndef OHMIX_EDITOR_CASEEXPORT_H
#define OHMIX_EDITOR_CASEEXPORT_H

#include <iosfwd>
#include <string>
#include <vector>

// The drawing as a case for the network models, from the item registries in
// their key order: a PTI23 raw case, a demand file and a supply file.

// The three title lines, then the bus, generator, branch (branch items, then
// the transformers' branch records), transformer adjustment, area,
// two-terminal DC and switched shunt sections, each closed by its
// terminator line.
void WriteRawCase(std::ostream& out, const std::vector<std::string>& titleLines);
// One demand line per load item.
void WriteDemandFile(std::ostream& out);
// One supply line per generator item.
void WriteSupplyFile(std::ostream& out);

#endif
