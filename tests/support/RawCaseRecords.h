#ifndef OHMIX_TESTS_SUPPORT_RAWCASERECORDS_H
#define OHMIX_TESTS_SUPPORT_RAWCASERECORDS_H

// The record vectors, header lines and base of one raw case, as the raw case
// library's whole-file reader fills them and its writer takes them.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <rawcase/rawcase.h>

struct RawCaseRecords {
    std::vector<PTIBus> buses;
    std::vector<PTIGenerator> gens;
    std::vector<PTIBranch> branches;
    std::vector<PTITransformerAdjustment> adjustments;
    std::vector<PTIAreaInterchange> areas;
    std::vector<PTITwoTerminalDC> dcLines;
    std::vector<PTISwitchedShunt> shunts;
    std::vector<std::string> header;
    double base = 0.0;

    bool Parse(std::istream& in)
    {
        return PTIParse(in, buses, gens, branches, adjustments, areas, dcLines, shunts, header, base);
    }

    bool Print(std::ostream& out) const
    {
        return PTIPrint(out, buses, gens, branches, adjustments, areas, dcLines, shunts, header, base);
    }
};

#endif
