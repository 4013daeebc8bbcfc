/*
 * Routes elements seen through their interfaces to the output operator of their concrete PTI
 * record class by dynamic_cast; an element of any other class leaves the stream untouched.
 */
#include "ElementRawOutput.h"

#include <ostream>

#include "PTIBranch.h"
#include "PTIBus.h"
#include "PTIGenerator.h"
#include "PTISwitchedShunt.h"
#include "PTITransformer.h"

std::ostream& operator<<(std::ostream& os, const Bus& bus)
{
    if (const auto* record = dynamic_cast<const PTIBus*>(&bus))
        os << *record;
    return os;
}

std::ostream& operator<<(std::ostream& os, const Branch& branch)
{
    // The transformer cast is tried only when the PTIBranch cast fails, and writes only the
    // transformer's branch part.
    if (const auto* record = dynamic_cast<const PTIBranch*>(&branch))
        os << *record;
    else if (const auto* transformer = dynamic_cast<const PTITransformer*>(&branch))
        os << transformer->BranchPart();
    return os;
}

std::ostream& operator<<(std::ostream& os, const Generator& gen)
{
    if (const auto* record = dynamic_cast<const PTIGenerator*>(&gen))
        os << *record;
    return os;
}

std::ostream& operator<<(std::ostream& os, const SwitchedShunt& shunt)
{
    if (const auto* record = dynamic_cast<const PTISwitchedShunt*>(&shunt))
        os << *record;
    return os;
}
