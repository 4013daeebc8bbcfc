/*
 * Reads a transformer adjustment record from one line into its ten fields, left to right, and
 * writes them back in that same order through a writer frame. Default construction, copy and
 * assignment are member-wise.
 */
#include <rawcase/PTITransformerAdjustment.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTITransformerAdjustment::PTITransformerAdjustment() = default;

PTITransformerAdjustment::PTITransformerAdjustment(const std::string& line)
    : PTITransformerAdjustment(PTIRecordLine{line})
{
}

PTITransformerAdjustment::PTITransformerAdjustment(PTIRecordLine line)
{
    // The same message text is used for all three bus fields I, J and ICONT.
    const char* invalid = "Invalid bus number: ";
    PTIFieldReader f(line.Text, "Error parsing transformer adjustment data: ", __FILE__);
    I_ = f.meteredEndBus(f.next("I", "Error parsing transformer adjustment data data: I"), "I",
                         invalid);
    J_ = f.meteredEndBus(f.next("J"), "J", invalid);
    // CKT is kept as text through PTIQuoteIdentifier, not as a number.
    CKT_ = PTIQuoteIdentifier(f.next("CKT"));
    ICONT_ = f.validatedBus(f.next("ICONT"), "ICONT", invalid);
    RMA_ = f.real("RMA");
    RMI_ = f.real("RMI");
    VMA_ = f.real("VMA");
    VMI_ = f.real("VMI");
    STEP_ = f.real("STEP");
    TABLE_ = f.integer("TABLE");
}

PTITransformerAdjustment::PTITransformerAdjustment(const PTITransformerAdjustment& other) = default;
PTITransformerAdjustment&
PTITransformerAdjustment::operator=(const PTITransformerAdjustment& other) = default;
PTITransformerAdjustment::~PTITransformerAdjustment() = default;

std::ostream& operator<<(std::ostream& os, const PTITransformerAdjustment& r)
{
    PTIWriterFrame frame(os);
    // The fields are written in read order, so the line constructor can read the written record
    // back.
    frame.field(r.I(), 6).field(r.J(), 6).field(r.CKT(), 4).field(r.ICONT(), 6);
    frame.field(r.RMA(), 7).field(r.RMI(), 7).field(r.VMA(), 7).field(r.VMI(), 7);
    frame.field(r.STEP(), 10).field(r.TABLE(), 4);
    return os;
}
