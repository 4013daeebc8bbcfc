/*
 * Reads a load record's eleven fields from one line through a field reader and writes them back
 * through a writer frame in that same order.
 */
#include <rawcase/PTILoadFields.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTILoadFields::PTILoadFields() = default;

PTILoadFields::PTILoadFields(const std::string& line) : PTILoadFields(PTIRecordLine{line}) {}

PTILoadFields::PTILoadFields(PTIRecordLine line)
{
    // Fields come off the reader left to right, so the order of these calls must match the
    // record's field order.
    PTIFieldReader f(line.Text, "Error parsing load data: ", __FILE__);
    I_ = f.validatedBus(f.next("I"), "I", "Invalid bus number ");
    ID_ = PTIQuoteIdentifier(f.next("ID"));
    STATUS_ = f.integer("STATUS");
    AREA_ = f.integer("AREA");
    ZONE_ = f.integer("ZONE");
    PL_ = f.real("PL");
    QL_ = f.real("QL");
    IP_ = f.real("IP");
    IQ_ = f.real("IQ");
    YP_ = f.real("YP");
    YQ_ = f.real("YQ");
}

PTILoadFields::PTILoadFields(const PTILoadFields& other) = default;
PTILoadFields& PTILoadFields::operator=(const PTILoadFields& other) = default;
PTILoadFields::~PTILoadFields() = default;

std::ostream& operator<<(std::ostream& os, const PTILoadFields& r)
{
    PTIWriterFrame frame(os);
    // The fields are written in the order the line constructor reads them, so a written record can
    // be read back as the same fields.
    frame.field(r.I(), 10).field(r.ID(), 2).field(r.STATUS(), 1);
    frame.field(r.AREA(), 4).field(r.ZONE(), 4);
    frame.field(r.PL(), 10).field(r.QL(), 10).field(r.IP(), 10).field(r.IQ(), 10);
    frame.field(r.YP(), 10).field(r.YQ(), 10);
    return os;
}
