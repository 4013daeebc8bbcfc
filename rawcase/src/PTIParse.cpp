/*
 * Parses a raw case from a stream into one vector per section, plus the header lines and base, by
 * passing every argument to PTIParseRecords and returning its result.
 */
#include <rawcase/PTIParse.h>

#include <rawcase/PTIParseRecords.h>

bool PTIParse(std::istream& in, std::vector<PTIBus>& buses, std::vector<PTIGenerator>& gens,
              std::vector<PTIBranch>& branches,
              std::vector<PTITransformerAdjustment>& adjustments,
              std::vector<PTIAreaInterchange>& areas, std::vector<PTITwoTerminalDC>& dcLines,
              std::vector<PTISwitchedShunt>& shunts, std::vector<std::string>& header,
              double& base)
{
    return PTIParseRecords(in, buses, gens, branches, adjustments, areas, dcLines, shunts,
                           header, base);
}
