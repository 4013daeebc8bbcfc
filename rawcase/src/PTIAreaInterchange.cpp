#include <rawcase/PTIAreaInterchange.h>

#include <ostream>

#include <rawcase/PTIError.h>
#include <rawcase/PTILine.h>
#include <rawcase/PTIWriterFrame.h>

PTIAreaInterchange::PTIAreaInterchange() = default;

PTIAreaInterchange::PTIAreaInterchange(const std::string& line)
{
    const std::vector<std::string> f = PTISplit(line);
    if (f.size() != 5)
        PTIError(__FILE__, __LINE__, "Error parsing Area Interchange Data.");
    I_ = PTIToInt(f[0]);
    ISW_ = PTIToInt(f[1]);
    PDES_ = PTIToReal(f[2]);
    PTOL_ = PTIToReal(f[3]);
    ARNAME_ = f[4];
}

PTIAreaInterchange::PTIAreaInterchange(const PTIAreaInterchange& other) = default;
PTIAreaInterchange& PTIAreaInterchange::operator=(const PTIAreaInterchange& other) = default;
PTIAreaInterchange::~PTIAreaInterchange() = default;

std::ostream& operator<<(std::ostream& os, const PTIAreaInterchange& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 6).field(r.ISW(), 6).field(r.PDES(), 9).field(r.PTOL(), 9);
    frame.field(r.ARNAME(), 10);
    return os;
}
