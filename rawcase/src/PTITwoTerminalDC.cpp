#include <rawcase/PTITwoTerminalDC.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTITwoTerminalDC::PTITwoTerminalDC() = default;

PTITwoTerminalDC::PTITwoTerminalDC(const std::string& line1, const std::string& line2,
                                   const std::string& line3)
    : PTITwoTerminalDC(PTIRecordLine{line1}, PTIRecordLine{line2}, PTIRecordLine{line3})
{
}

PTITwoTerminalDC::PTITwoTerminalDC(PTIRecordLine line1, PTIRecordLine line2, PTIRecordLine line3)
{
    const char* what = "Error parsing two terminal DC data: ";
    // All three readers exist before the first field is read.
    PTIFieldReader l1(line1.Text, what, __FILE__);
    PTIFieldReader l2(line2.Text, what, __FILE__);
    PTIFieldReader l3(line3.Text, what, __FILE__);

    I_ = l1.integer(l1.next("I", "Error parsing two terminal DC  data: I"), "I");
    MDC_ = l1.integer("MDC");
    RDC_ = l1.real("RDC");
    SETVL_ = l1.real("SETVL");
    VSCHD_ = l1.real("VSCHD");
    VCMOD_ = l1.real("VCMOD");
    RCOMP_ = l1.real("RCOMOP");
    DELTI_ = l1.real("DELTI");
    // METER is kept as the text read, with no conversion.
    METER_ = l1.next("METER");

    // Line two begins with IPR, which is checked as a bus through validatedBus.
    IPR_ = l2.validatedBus(l2.next("IPR"), "IPR", "Invalid bus number: ");
    NBR_ = l2.integer("NBR");
    ALFMX_ = l2.real("ALFMX");
    ALFMN_ = l2.real("ALFMN");
    RCR_ = l2.real("RCR");
    XCR_ = l2.real("XCR");
    EBASR_ = l2.real("EBASR");
    TRR_ = l2.real("TRR");
    TAPR_ = l2.real("TAPR");
    TPMXR_ = l2.real("TPMXR");
    TPMNR_ = l2.real("TPMNR");
    TSTPR_ = l2.real("TSTPR");

    // Line three reads IPI as a plain integer, unlike IPR on line two.
    IPI_ = l3.integer("IPI");
    NBI_ = l3.integer("NBI");
    GAMMX_ = l3.real("GAMMX");
    GAMMN_ = l3.real("GAMMN");
    RCI_ = l3.real("RCI");
    XCI_ = l3.real("XCI");
    EBASI_ = l3.real("EBASI");
    TRI_ = l3.real("TRI");
    TAPI_ = l3.real("TAPI");
    TPMXI_ = l3.real("TPMXI");
    TPMNI_ = l3.real("TPMNI");
    TSTPI_ = l3.real("TSTPI");
}

PTITwoTerminalDC::PTITwoTerminalDC(const PTITwoTerminalDC& other) = default;
PTITwoTerminalDC& PTITwoTerminalDC::operator=(const PTITwoTerminalDC& other) = default;
PTITwoTerminalDC::~PTITwoTerminalDC() = default;

std::ostream& operator<<(std::ostream& os, const PTITwoTerminalDC& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 6).field(r.MDC(), 1).field(r.RDC(), 9).field(r.SETVL(), 9);
    frame.field(r.VSCHD(), 9).field(r.VCMOD(), 9).field(r.RCOMP(), 9).field(r.DELTI(), 9);
    // The line ends here so that line two's fields start a new line, matching the three lines the
    // constructor takes.
    frame.field(r.METER(), 3).endLine();

    frame.field(r.IPR(), 6).field(r.NBR(), 6).field(r.ALFMX(), 9).field(r.ALFMN(), 6);
    frame.field(r.RCR(), 9).field(r.XCR(), 9).field(r.EBASR(), 9).field(r.TRR(), 9);
    frame.field(r.TAPR(), 9).field(r.TPMXR(), 9).field(r.TPMNR(), 9).field(r.TSTPR(), 9);
    frame.endLine();

    frame.field(r.IPI(), 6).field(r.NBI(), 6).field(r.GAMMX(), 9).field(r.GAMMN(), 6);
    frame.field(r.RCI(), 9).field(r.XCI(), 9).field(r.EBASI(), 9).field(r.TRI(), 9);
    frame.field(r.TAPI(), 9).field(r.TPMXI(), 9).field(r.TPMNI(), 9).field(r.TSTPI(), 9);
    return os;
}
