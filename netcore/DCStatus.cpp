/*
 * Turns a DCStatus into its message. The two branch kinds name the branch by its buses and
 * circuit, and numbers are printed in %g form.
 */
#include "DCStatus.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Number(double value)
{
    // Thirty-two bytes hold any double in %g, whose longest form is about thirteen characters,
    // such as -1.23457e-308.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

std::string DCStatusText(const DCStatus& status, int fromBus, int toBus, const std::string& circuit)
{
    switch (status.kind) {
    case DCStatus::Kind::Solved:
        return {};
    case DCStatus::Kind::UnusableBranch:
        return "No finite DC susceptance 1/(X t) for the branch from bus " + std::to_string(fromBus)
               + " to bus " + std::to_string(toBus) + " (circuit " + circuit + "): X t = " + Number(status.value);
    case DCStatus::Kind::OverflowingSum:
        return "No finite DC susceptance sum with the branch from bus " + std::to_string(fromBus) + " to bus "
               + std::to_string(toBus) + " (circuit " + circuit + "): 1/(X t) = " + Number(status.value);
    case DCStatus::Kind::Singular:
        return "Singular B reduced";
    case DCStatus::Kind::IllConditioned:
        // A reciprocal condition that is NaN is spelled out in words rather than printed through
        // %g.
        return "Singular to working precision: B reduced, reciprocal condition "
               + (std::isnan(status.value) ? std::string("not a number") : Number(status.value));
    case DCStatus::Kind::NotFinite:
        return "Singular to working precision: B reduced, solution not finite";
    }
    // Reached only by a kind outside the enumerators; the text is then empty, as for Solved.
    return {};
}
