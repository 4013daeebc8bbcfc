#include <rawcase/PTITwoTerminalDC.h>

#include <ostream>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTITwoTerminalDC::PTITwoTerminalDC() = default;

PTITwoTerminalDC::PTITwoTerminalDC(const std::string& line1, const std::string& line2,
                                   const std::string& line3)
{
    const std::string what = "Error parsing two terminal DC data: ";
    // All three readers exist before the first field is read.
    PTIFieldReader l1(line1);
    PTIFieldReader l2(line2);
    PTIFieldReader l3(line3);

    I_ = PTIToInt(l1.next("Error parsing two terminal DC  data: I"));
    MDC_ = PTIToInt(l1.next(what + "MDC"));
    RDC_ = PTIToReal(l1.next(what + "RDC"));
    SETVL_ = PTIToReal(l1.next(what + "SETVL"));
    VSCHD_ = PTIToReal(l1.next(what + "VSCHD"));
    VCMOD_ = PTIToReal(l1.next(what + "VCMOD"));
    RCOMP_ = PTIToReal(l1.next(what + "RCOMOP"));
    DELTI_ = PTIToReal(l1.next(what + "DELTI"));
    METER_ = l1.next(what + "METER");

    IPR_ = PTIValidatedBus(l2.next(what + "IPR"), "Invalid bus number: ");
    NBR_ = PTIToInt(l2.next(what + "NBR"));
    ALFMX_ = PTIToReal(l2.next(what + "ALFMX"));
    ALFMN_ = PTIToReal(l2.next(what + "ALFMN"));
    RCR_ = PTIToReal(l2.next(what + "RCR"));
    XCR_ = PTIToReal(l2.next(what + "XCR"));
    EBASR_ = PTIToReal(l2.next(what + "EBASR"));
    TRR_ = PTIToReal(l2.next(what + "TRR"));
    TAPR_ = PTIToReal(l2.next(what + "TAPR"));
    TPMXR_ = PTIToReal(l2.next(what + "TPMXR"));
    TPMNR_ = PTIToReal(l2.next(what + "TPMNR"));
    TSTPR_ = PTIToReal(l2.next(what + "TSTPR"));

    IPI_ = PTIToInt(l3.next(what + "IPI"));
    NBI_ = PTIToInt(l3.next(what + "NBI"));
    GAMMX_ = PTIToReal(l3.next(what + "GAMMX"));
    GAMMN_ = PTIToReal(l3.next(what + "GAMMN"));
    RCI_ = PTIToReal(l3.next(what + "RCI"));
    XCI_ = PTIToReal(l3.next(what + "XCI"));
    EBASI_ = PTIToReal(l3.next(what + "EBASI"));
    TRI_ = PTIToReal(l3.next(what + "TRI"));
    TAPI_ = PTIToReal(l3.next(what + "TAPI"));
    TPMXI_ = PTIToReal(l3.next(what + "TPMXI"));
    TPMNI_ = PTIToReal(l3.next(what + "TPMNI"));
    TSTPI_ = PTIToReal(l3.next(what + "TSTPI"));
}

PTITwoTerminalDC::PTITwoTerminalDC(const PTITwoTerminalDC& other) = default;
PTITwoTerminalDC& PTITwoTerminalDC::operator=(const PTITwoTerminalDC& other) = default;
PTITwoTerminalDC::~PTITwoTerminalDC() = default;

std::ostream& operator<<(std::ostream& os, const PTITwoTerminalDC& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 6).field(r.MDC(), 1).field(r.RDC(), 9).field(r.SETVL(), 9);
    frame.field(r.VSCHD(), 9).field(r.VCMOD(), 9).field(r.RCOMP(), 9).field(r.DELTI(), 9);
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
