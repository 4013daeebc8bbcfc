/*
 * Declares the branch record type as a subclass of PTIBranchFields, which supplies every field,
 * the branch line parser and the raw line writer.
 */
#ifndef RAWCASE_PTIBRANCH_H
#define RAWCASE_PTIBRANCH_H

#include <string>

#include <rawcase/PTIBranchFields.h>

// A branch record (fields, parser and writer: PTIBranchFields).
class PTIBranch : public PTIBranchFields {
public:
    PTIBranch();
    explicit PTIBranch(const std::string& line);
    explicit PTIBranch(PTIRecordLine line);
    PTIBranch(const PTIBranch& other);
    PTIBranch& operator=(const PTIBranch& other);
    ~PTIBranch();
};

#endif
