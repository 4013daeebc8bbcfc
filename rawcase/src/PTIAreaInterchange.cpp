/*
 * Reads and writes an area interchange record of exactly five fields: I, ISW, PDES, PTOL and
 * ARNAME. Parsing splits the line with PTISplitExactly and converts each field through
 * PTIFieldChecks; operator<< writes the fields back in the same order, with fixed widths, through
 * PTIWriterFrame.
 */
#include <rawcase/PTIAreaInterchange.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTIAreaInterchange::PTIAreaInterchange() = default;

PTIAreaInterchange::PTIAreaInterchange(const std::string& line)
    : PTIAreaInterchange(PTIRecordLine{line})
{
}

PTIAreaInterchange::PTIAreaInterchange(PTIRecordLine line)
{
    // Either more or fewer than five fields gives a PTIError carrying this message.
    const auto f = PTISplitExactly<5>(line.Text, "Error parsing Area Interchange Data.", __FILE__);
    const PTIFieldChecks check(line.Text, "Error parsing Area Interchange Data: ", __FILE__);
    I_ = check.integer(f[0], "I");
    ISW_ = check.integer(f[1], "ISW");
    PDES_ = check.real(f[2], "PDES");
    PTOL_ = check.real(f[3], "PTOL");
    // ARNAME is kept exactly as split, including any quotes.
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
