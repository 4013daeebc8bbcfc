/*
 * Builds a branch from its record with both bus indices unresolved (-1) and Status taken from ST.
 */
#include <flowcore/Branch.h>

Branch::Branch(const PTIBranch& record)
    : PTIBranch(record), FromIndex(-1), ToIndex(-1), Status(record.ST())
{
}

Branch::Branch(const Branch& other) = default;
Branch& Branch::operator=(const Branch& other) = default;
Branch::~Branch() = default;
