#include "NetShifterAngles.h"

#include <flowcore/Conversions.h>
#include <flowcore/Net.h>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

namespace {

using BranchName = std::tuple<int, int, std::string>;  // (|I|, |J|, CKT)

BranchName NameOf(int i, int j, const std::string& ckt)
{
    return {std::abs(i), std::abs(j), ckt};
}

}  // namespace

std::vector<double> RecordShifts(const std::vector<Branch>& branches)
{
    std::vector<double> shifts;
    shifts.reserve(branches.size());
    for (const Branch& branch : branches)
        shifts.push_back(DegToRad(branch.ANGLE()));
    return shifts;
}

// A shifter turns one branch: the last with its I, J and CKT that is a
// transformer or a shifter (RATIO or ANGLE not 0), else the last with them.
// ReadPTI starts the shifter's angle and admittance from that same branch,
// so on a network as read the branch keeps its own ANGLE; another record
// with the same I, J and CKT keeps its own as well.
std::vector<int> Net::ShifterBranches() const
{
    std::vector<int> turned(PhaseShifters_.size(), -1);
    if (PhaseShifters_.empty())
        return turned;
    std::map<BranchName, std::vector<std::size_t>> named;
    for (std::size_t p = 0; p < PhaseShifters_.size(); ++p) {
        const PTITransformerAdjustment& ps = PhaseShifters_[p];
        named[NameOf(ps.I(), ps.J(), ps.CKT())].push_back(p);
    }
    std::vector<int> lastShifted(PhaseShifters_.size(), -1);
    for (std::size_t b = 0; b < Branches_.size(); ++b) {
        const Branch& branch = Branches_[b];
        const auto found = named.find(NameOf(branch.I(), branch.J(), branch.CKT()));
        if (found == named.end())
            continue;
        const bool shifted = branch.RATIO() != 0.0 || branch.ANGLE() != 0.0;
        for (std::size_t p : found->second) {
            turned[p] = static_cast<int>(b);
            if (shifted)
                lastShifted[p] = static_cast<int>(b);
        }
    }
    for (std::size_t p = 0; p < turned.size(); ++p)
        if (lastShifted[p] >= 0)
            turned[p] = lastShifted[p];
    return turned;
}

// Each branch's own ANGLE, except that a branch turned by a shifter takes
// the shifter's angle (the last shifter's, where several name it), which
// SetPhaseShifters steps.
std::vector<double> Net::BranchAngles() const
{
    std::vector<double> angles = RecordShifts(Branches_);
    const std::vector<int> turned = ShifterBranches();
    for (std::size_t p = 0; p < turned.size(); ++p)
        if (turned[p] >= 0)
            angles[turned[p]] = PSAngles_[p];
    return angles;
}
