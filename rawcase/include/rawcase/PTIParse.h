#ifndef RAWCASE_PTIPARSE_H
#define RAWCASE_PTIPARSE_H

#include <iosfwd>
#include <string>
#include <vector>

#include <rawcase/PTIAreaInterchange.h>
#include <rawcase/PTIBranch.h>
#include <rawcase/PTIBus.h>
#include <rawcase/PTIError.h>
#include <rawcase/PTIGenerator.h>
#include <rawcase/PTISwitchedShunt.h>
#include <rawcase/PTITransformerAdjustment.h>
#include <rawcase/PTITwoTerminalDC.h>

// Reads a whole PTI version 23 raw case (see PTIParseRecords): appends the
// records of the seven sections to the vectors, the three title lines and the
// section-end lines to header, and sets base to the system MVA base (0 when
// line 1 gives none; PTICaseBase of header[0] says why). Every record
// error, a case that ends inside a section before its end record, and a read
// that the stream refuses ("Cannot read the case: Input/output error", at
// the line it cut short) go through PTIError: under the Exit policy (the default) it ends the process
// with exit code -1, under Throw it throws PTIRecordError. Errors, and the notice on std::cerr of
// a case that ends with sections missing, name the case and its line: the
// name of the caller's PTICaseScope, else "(stream)". Returns true.
bool PTIParse(std::istream& in, std::vector<PTIBus>& buses, std::vector<PTIGenerator>& gens,
              std::vector<PTIBranch>& branches,
              std::vector<PTITransformerAdjustment>& adjustments,
              std::vector<PTIAreaInterchange>& areas, std::vector<PTITwoTerminalDC>& dcLines,
              std::vector<PTISwitchedShunt>& shunts, std::vector<std::string>& header,
              double& base);

// Writes a whole raw case: title lines 1 to 3, then each section's records
// followed by its section-end line (header lines 4 to 10), every item ended
// with a line end, in one write, flushed. A missing header line is written as
// an empty line; header lines past the tenth and base are not used. Writes
// only what PTIParse reads back: false, writing nothing, when a record's line
// is one its reader refuses (PTIReadBackRefusal: a bus numbered below 1, say),
// when a record's line would end its section (a generator at bus 0) or when
// two bus records share a number. Returns true otherwise.
bool PTIPrint(std::ostream& out, const std::vector<PTIBus>& buses,
              const std::vector<PTIGenerator>& gens, const std::vector<PTIBranch>& branches,
              const std::vector<PTITransformerAdjustment>& adjustments,
              const std::vector<PTIAreaInterchange>& areas,
              const std::vector<PTITwoTerminalDC>& dcLines,
              const std::vector<PTISwitchedShunt>& shunts,
              const std::vector<std::string>& header, const double& base);

#endif
