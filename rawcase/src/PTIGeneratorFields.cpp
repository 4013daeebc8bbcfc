/*
 * Reads a generator record field by field, in order, through PTIFieldReader and writes it back in
 * the same order through PTIWriterFrame. A missing field fails when it is reached, and fields
 * after PB are not checked here.
 */
#include <rawcase/PTIGeneratorFields.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTIGeneratorFields::PTIGeneratorFields() = default;

PTIGeneratorFields::PTIGeneratorFields(const std::string& line)
    : PTIGeneratorFields(PTIRecordLine{line})
{
}

PTIGeneratorFields::PTIGeneratorFields(PTIRecordLine line)
{
    const char* invalid = "Invalid bus number: ";
    PTIFieldReader f(line.Text, "Error parsing generator data: ", __FILE__);
    I_ = f.validatedBus(f.next("I"), "I", invalid);
    // A quoted ID is kept as it is, a single character is padded ("1" becomes "'1 '"), and other
    // text is wrapped in quotes ("AB" becomes "'AB'").
    ID_ = PTIQuoteIdentifier(f.next("ID"));
    // Each real() call takes the next field; if none is left, the error is "Error parsing
    // generator data: PG".
    PG_ = f.real("PG");
    QG_ = f.real("QG");
    QT_ = f.real("QT");
    QB_ = f.real("QB");
    VS_ = f.real("VS");
    IREG_ = f.validatedBus(f.next("IREG"), "IREG", invalid);
    MBASE_ = f.real("MBASE");
    ZR_ = f.real("ZR");
    ZX_ = f.real("ZX");
    RT_ = f.real("RT");
    XT_ = f.real("XT");
    GTAP_ = f.real("GTAP");
    STAT_ = f.integer("STAT");
    RMPCT_ = f.real("RMPCT");
    PT_ = f.real("PT");
    PB_ = f.real("PB");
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
