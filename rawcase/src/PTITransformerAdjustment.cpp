#include <rawcase/PTITransformerAdjustment.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTITransformerAdjustment::PTITransformerAdjustment() = default;

PTITransformerAdjustment::PTITransformerAdjustment(const std::string& line)
{
    const std::string what = "Error parsing transformer adjustment data: ";
    const char* invalid = "Invalid bus number: ";
    PTIFieldReader f(line);
    I_ = PTIMeteredEndBus(f.next("Error parsing transformer adjustment data data: I"), invalid);
    J_ = PTIMeteredEndBus(f.next(what + "J"), invalid);
    CKT_ = PTIQuoteIdentifier(f.next(what + "CKT"));
    ICONT_ = PTIValidatedBus(f.next(what + "ICONT"), invalid);
    RMA_ = PTIToReal(f.next(what + "RMA"));
    RMI_ = PTIToReal(f.next(what + "RMI"));
    VMA_ = PTIToReal(f.next(what + "VMA"));
    VMI_ = PTIToReal(f.next(what + "VMI"));
    STEP_ = PTIToReal(f.next(what + "STEP"));
    TABLE_ = PTIToInt(f.next(what + "TABLE"));
}

PTITransformerAdjustment::PTITransformerAdjustment(const PTITransformerAdjustment& other) = default;
PTITransformerAdjustment&
PTITransformerAdjustment::operator=(const PTITransformerAdjustment& other) = default;
PTITransformerAdjustment::~PTITransformerAdjustment() = default;

std::ostream& operator<<(std::ostream& os, const PTITransformerAdjustment& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 6).field(r.J(), 6).field(r.CKT(), 4).field(r.ICONT(), 6);
    frame.field(r.RMA(), 7).field(r.RMI(), 7).field(r.VMA(), 7).field(r.VMI(), 7);
    frame.field(r.STEP(), 10).field(r.TABLE(), 4);
    return os;
}
