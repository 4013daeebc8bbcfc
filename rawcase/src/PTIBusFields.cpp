#include <rawcase/PTIBusFields.h>

#include <ostream>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>
#include <rawcase/PTIWriterFrame.h>

PTIBusFields::PTIBusFields() = default;

PTIBusFields::PTIBusFields(const std::string& line)
{
    const std::vector<std::string> f = PTISplit(line);
    if (f.size() != 12)
        PTIError(__FILE__, __LINE__, "Error parsing bus data");
    I_ = PTIToInt(f[0]);
    IDE_ = PTIToInt(f[1]);
    PL_ = PTIToReal(f[2]);
    QL_ = PTIToReal(f[3]);
    GL_ = PTIToReal(f[4]);
    BL_ = PTIToReal(f[5]);
    AREA_ = PTIToInt(f[6]);
    VM_ = PTIToReal(f[7]);
    VA_ = PTIToReal(f[8]);
    NAME_ = f[9];
    BASKV_ = PTIToReal(f[10]);
    ZONE_ = PTIToInt(f[11]);
}

PTIBusFields::PTIBusFields(const PTIBusFields& other) = default;
PTIBusFields& PTIBusFields::operator=(const PTIBusFields& other) = default;
PTIBusFields::~PTIBusFields() = default;

std::ostream& operator<<(std::ostream& os, const PTIBusFields& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 10).field(r.IDE(), 1);
    frame.field(r.PL(), 10).field(r.QL(), 10).field(r.GL(), 10).field(r.BL(), 10);
    frame.field(r.AREA(), 4).field(r.VM(), 0).field(r.VA(), 9);
    frame.field(r.NAME(), 10).field(r.BASKV(), 9).field(r.ZONE(), 4);
    return os;
}
