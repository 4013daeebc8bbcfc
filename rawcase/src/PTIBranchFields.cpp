#include <rawcase/PTIBranchFields.h>

#include <ostream>
#include <string>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTIBranchFields::PTIBranchFields() = default;

PTIBranchFields::PTIBranchFields(const std::string& line) : PTIBranchFields(PTIRecordLine{line}) {}

PTIBranchFields::PTIBranchFields(PTIRecordLine line)
{
    const auto f = PTISplitExactly<16>(line.Text, "Error parsing branch data", __FILE__);
    const PTIFieldChecks check(line.Text, "Error parsing branch data: ", __FILE__);
    const char* invalid = "Error parsing branch data: invalid bus number ";
    // busNumber looks up no names, so a quoted bus name fails as "is not a whole number"; a number
    // beyond the int range fails with the invalid prefix followed by the field.
    I_ = check.busNumber(f[0], "I", invalid);
    J_ = check.busNumber(f[1], "J", invalid);
    CKT_ = f[2];
    R_ = check.real(f[3], "R");
    X_ = check.real(f[4], "X");
    B_ = check.real(f[5], "B");
    RATEA_ = check.real(f[6], "RATEA");
    RATEB_ = check.real(f[7], "RATEB");
    RATEC_ = check.real(f[8], "RATEC");
    RATIO_ = check.real(f[9], "RATIO");
    // 0 stands for the nominal ratio; a negative one has no meaning.
    if (RATIO_ < 0.0)
        check.fail(check.what() + std::string("RATIO is negative in ") + PTIQuotedLine(line.Text));
    ANGLE_ = check.real(f[10], "ANGLE");
    GI_ = check.real(f[11], "GI");
    BI_ = check.real(f[12], "BI");
    GJ_ = check.real(f[13], "GJ");
    BJ_ = check.real(f[14], "BJ");
    ST_ = check.integer(f[15], "ST");
}

PTIBranchFields::PTIBranchFields(const PTIBranchFields& other) = default;
PTIBranchFields& PTIBranchFields::operator=(const PTIBranchFields& other) = default;
PTIBranchFields::~PTIBranchFields() = default;

std::ostream& operator<<(std::ostream& os, const PTIBranchFields& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 6).field(r.J(), 6).field(r.CKT(), 4);
    frame.field(r.R(), 8).field(r.X(), 8).field(r.B(), 7);
    frame.field(r.RATEA(), 7).field(r.RATEB(), 7).field(r.RATEC(), 7);
    frame.field(r.RATIO(), 7).field(r.ANGLE(), 7);
    frame.field(r.GI(), 9).field(r.BI(), 9).field(r.GJ(), 9).field(r.BJ(), 9);
    frame.field(r.ST(), 1);
    return os;
}
