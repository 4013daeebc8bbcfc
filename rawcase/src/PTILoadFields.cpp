#include <rawcase/PTILoadFields.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTILoadFields::PTILoadFields() = default;

PTILoadFields::PTILoadFields(const std::string& line)
{
    const std::string what = "Error parsing load data: ";
    PTIFieldReader f(line);
    I_ = PTIValidatedBus(f.next(what + "I"), "Invalid bus number ");
    ID_ = PTIQuoteIdentifier(f.next(what + "ID"));
    STATUS_ = PTIToInt(f.next(what + "STATUS"));
    AREA_ = PTIToInt(f.next(what + "AREA"));
    ZONE_ = PTIToInt(f.next(what + "ZONE"));
    PL_ = PTIToReal(f.next(what + "PL"));
    QL_ = PTIToReal(f.next(what + "QL"));
    IP_ = PTIToReal(f.next(what + "IP"));
    IQ_ = PTIToReal(f.next(what + "IQ"));
    YP_ = PTIToReal(f.next(what + "YP"));
    YQ_ = PTIToReal(f.next(what + "YQ"));
}

PTILoadFields::PTILoadFields(const PTILoadFields& other) = default;
PTILoadFields& PTILoadFields::operator=(const PTILoadFields& other) = default;
PTILoadFields::~PTILoadFields() = default;

std::ostream& operator<<(std::ostream& os, const PTILoadFields& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 10).field(r.ID(), 2).field(r.STATUS(), 1);
    frame.field(r.AREA(), 4).field(r.ZONE(), 4);
    frame.field(r.PL(), 10).field(r.QL(), 10).field(r.IP(), 10).field(r.IQ(), 10);
    frame.field(r.YP(), 10).field(r.YQ(), 10);
    return os;
}
