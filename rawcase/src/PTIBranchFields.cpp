#include <rawcase/PTIBranchFields.h>

#include <ostream>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>
#include <rawcase/PTIWriterFrame.h>

PTIBranchFields::PTIBranchFields() = default;

PTIBranchFields::PTIBranchFields(const std::string& line)
{
    const std::vector<std::string> f = PTISplit(line);
    if (f.size() != 16)
        PTIError(__FILE__, __LINE__, "Error parsing branch data");
    I_ = PTIToInt(f[0]);
    J_ = PTIToInt(f[1]);
    CKT_ = f[2];
    R_ = PTIToReal(f[3]);
    X_ = PTIToReal(f[4]);
    B_ = PTIToReal(f[5]);
    RATEA_ = PTIToReal(f[6]);
    RATEB_ = PTIToReal(f[7]);
    RATEC_ = PTIToReal(f[8]);
    RATIO_ = PTIToReal(f[9]);
    ANGLE_ = PTIToReal(f[10]);
    GI_ = PTIToReal(f[11]);
    BI_ = PTIToReal(f[12]);
    GJ_ = PTIToReal(f[13]);
    BJ_ = PTIToReal(f[14]);
    ST_ = PTIToInt(f[15]);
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
