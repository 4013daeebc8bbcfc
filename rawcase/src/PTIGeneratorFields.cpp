#include <rawcase/PTIGeneratorFields.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTIGeneratorFields::PTIGeneratorFields() = default;

PTIGeneratorFields::PTIGeneratorFields(const std::string& line)
{
    const std::string what = "Error parsing generator data: ";
    const char* invalid = "Invalid bus number: ";
    PTIFieldReader f(line);
    I_ = PTIValidatedBus(f.next(what + "I"), invalid);
    ID_ = PTIQuoteIdentifier(f.next(what + "ID"));
    PG_ = PTIToReal(f.next(what + "PG"));
    QG_ = PTIToReal(f.next(what + "QG"));
    QT_ = PTIToReal(f.next(what + "QT"));
    QB_ = PTIToReal(f.next(what + "QB"));
    VS_ = PTIToReal(f.next(what + "VS"));
    IREG_ = PTIValidatedBus(f.next(what + "IREG"), invalid);
    MBASE_ = PTIToReal(f.next(what + "MBASE"));
    ZR_ = PTIToReal(f.next(what + "ZR"));
    ZX_ = PTIToReal(f.next(what + "ZX"));
    RT_ = PTIToReal(f.next(what + "RT"));
    XT_ = PTIToReal(f.next(what + "XT"));
    GTAP_ = PTIToReal(f.next(what + "GTAP"));
    STAT_ = PTIToInt(f.next(what + "STAT"));
    RMPCT_ = PTIToReal(f.next(what + "RMPCT"));
    PT_ = PTIToReal(f.next(what + "PT"));
    PB_ = PTIToReal(f.next(what + "PB"));
}

PTIGeneratorFields::PTIGeneratorFields(const PTIGeneratorFields& other) = default;
PTIGeneratorFields& PTIGeneratorFields::operator=(const PTIGeneratorFields& other) = default;
PTIGeneratorFields::~PTIGeneratorFields() = default;

std::ostream& operator<<(std::ostream& os, const PTIGeneratorFields& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 1).field(r.ID(), 4);
    frame.field(r.PG(), 10).field(r.QG(), 10).field(r.QT(), 10).field(r.QB(), 10);
    frame.field(r.VS(), 7).field(r.IREG(), 5).field(r.MBASE(), 10);
    frame.field(r.ZR(), 10).field(r.ZX(), 10).field(r.RT(), 10).field(r.XT(), 10);
    frame.field(r.GTAP(), 7).field(r.STAT(), 1).field(r.RMPCT(), 7);
    frame.field(r.PT(), 10).field(r.PB(), 10);
    return os;
}
