/*
 * Reads and writes a bus record of exactly twelve fields, checking the bus number, converting the
 * numeric fields, and keeping NAME as text. operator<< writes the fields back in record order with
 * fixed widths through PTIWriterFrame.
 */
#include <rawcase/PTIBusFields.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTIBusFields::PTIBusFields() = default;

PTIBusFields::PTIBusFields(const std::string& line) : PTIBusFields(PTIRecordLine{line}) {}

PTIBusFields::PTIBusFields(PTIRecordLine line)
{
    const auto f = PTISplitExactly<12>(line.Text, "Error parsing bus data", __FILE__);
    const PTIFieldChecks check(line.Text, "Error parsing bus data: ", __FILE__);
    // A bus number is an int above 0: one beyond the int range would read as
    // another bus, and one of 0 or below cannot be written back.
    if (!check.integerInRange(f[0], "I", I_) || !PTIBusNumberValid(I_))
        check.fail("Error parsing bus data: invalid bus number in " + PTIQuotedLine(line.Text));
    IDE_ = check.integer(f[1], "IDE");
    PL_ = check.real(f[2], "PL");
    QL_ = check.real(f[3], "QL");
    GL_ = check.real(f[4], "GL");
    BL_ = check.real(f[5], "BL");
    AREA_ = check.integer(f[6], "AREA");
    VM_ = check.real(f[7], "VM");
    VA_ = check.real(f[8], "VA");
    // NAME is stored as split, quotes included.
    NAME_ = f[9];
    BASKV_ = check.real(f[10], "BASKV");
    ZONE_ = check.integer(f[11], "ZONE");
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
