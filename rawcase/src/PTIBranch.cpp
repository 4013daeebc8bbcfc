/*
 * PTIBranch adds nothing of its own here: each constructor passes the line on to PTIBranchFields,
 * and copying and destruction are defaulted.
 */
#include <rawcase/PTIBranch.h>

PTIBranch::PTIBranch() = default;
PTIBranch::PTIBranch(const std::string& line) : PTIBranchFields(line) {}
PTIBranch::PTIBranch(PTIRecordLine line) : PTIBranchFields(line) {}
PTIBranch::PTIBranch(const PTIBranch& other) = default;
PTIBranch& PTIBranch::operator=(const PTIBranch& other) = default;
PTIBranch::~PTIBranch() = default;
