#ifndef RAWCASE_PTITWOTERMINALDC_H
#define RAWCASE_PTITWOTERMINALDC_H

#include <iosfwd>
#include <string>

#include <rawcase/PTILine.h>

// One two-terminal DC line record of a PTI version 23 raw case file (three
// lines: the line data, the rectifier R and the inverter I), in record order.
// Angles in degrees, voltages in kV, impedances in ohms; METER is kept as given.
class PTITwoTerminalDC {
public:
    // Default record: line -1, mode 0, converter data -1.0, ratios and taps 1.0,
    // tap limits 1.5 and 0.51, steps 0.00625, metered end 'I'.
    PTITwoTerminalDC();
    // Parses the record's three lines (file order) field by field by the split
    // rules (an empty field reads as 0 in its place, PTISplitter); a missing
    // field, named even where a later line has fields left, ends with "Error
    // parsing two terminal DC data: " and its name, a negative IPR with
    // "Invalid bus number: " and the number; a number field that is not a
    // number as a whole (PTIReadReal, PTIReadInt) and a real that is not finite
    // are PTIError too.
    PTITwoTerminalDC(const std::string& line1, const std::string& line2, const std::string& line3);
    PTITwoTerminalDC(PTIRecordLine line1, PTIRecordLine line2, PTIRecordLine line3);
    PTITwoTerminalDC(const PTITwoTerminalDC& other);
    PTITwoTerminalDC& operator=(const PTITwoTerminalDC& other);
    ~PTITwoTerminalDC();

    int& I() { return I_; }
    const int& I() const { return I_; }
    int& MDC() { return MDC_; }
    const int& MDC() const { return MDC_; }
    double& RDC() { return RDC_; }
    const double& RDC() const { return RDC_; }
    double& SETVL() { return SETVL_; }
    const double& SETVL() const { return SETVL_; }
    double& VSCHD() { return VSCHD_; }
    const double& VSCHD() const { return VSCHD_; }
    double& VCMOD() { return VCMOD_; }
    const double& VCMOD() const { return VCMOD_; }
    double& RCOMP() { return RCOMP_; }
    const double& RCOMP() const { return RCOMP_; }
    double& DELTI() { return DELTI_; }
    const double& DELTI() const { return DELTI_; }
    std::string& METER() { return METER_; }
    const std::string& METER() const { return METER_; }
    int& IPR() { return IPR_; }
    const int& IPR() const { return IPR_; }
    int& NBR() { return NBR_; }
    const int& NBR() const { return NBR_; }
    double& ALFMX() { return ALFMX_; }
    const double& ALFMX() const { return ALFMX_; }
    double& ALFMN() { return ALFMN_; }
    const double& ALFMN() const { return ALFMN_; }
    double& RCR() { return RCR_; }
    const double& RCR() const { return RCR_; }
    double& XCR() { return XCR_; }
    const double& XCR() const { return XCR_; }
    double& EBASR() { return EBASR_; }
    const double& EBASR() const { return EBASR_; }
    double& TRR() { return TRR_; }
    const double& TRR() const { return TRR_; }
    double& TAPR() { return TAPR_; }
    const double& TAPR() const { return TAPR_; }
    double& TPMXR() { return TPMXR_; }
    const double& TPMXR() const { return TPMXR_; }
    double& TPMNR() { return TPMNR_; }
    const double& TPMNR() const { return TPMNR_; }
    double& TSTPR() { return TSTPR_; }
    const double& TSTPR() const { return TSTPR_; }
    int& IPI() { return IPI_; }
    const int& IPI() const { return IPI_; }
    int& NBI() { return NBI_; }
    const int& NBI() const { return NBI_; }
    double& GAMMX() { return GAMMX_; }
    const double& GAMMX() const { return GAMMX_; }
    double& GAMMN() { return GAMMN_; }
    const double& GAMMN() const { return GAMMN_; }
    double& RCI() { return RCI_; }
    const double& RCI() const { return RCI_; }
    double& XCI() { return XCI_; }
    const double& XCI() const { return XCI_; }
    double& EBASI() { return EBASI_; }
    const double& EBASI() const { return EBASI_; }
    double& TRI() { return TRI_; }
    const double& TRI() const { return TRI_; }
    double& TAPI() { return TAPI_; }
    const double& TAPI() const { return TAPI_; }
    double& TPMXI() { return TPMXI_; }
    const double& TPMXI() const { return TPMXI_; }
    double& TPMNI() { return TPMNI_; }
    const double& TPMNI() const { return TPMNI_; }
    double& TSTPI() { return TSTPI_; }
    const double& TSTPI() const { return TSTPI_; }

private:
    int I_ = -1;
    int MDC_ = 0;
    double RDC_ = -1.0;
    double SETVL_ = -1.0;
    double VSCHD_ = -1.0;
    double VCMOD_ = 0.0;
    double RCOMP_ = 0.0;
    double DELTI_ = 0.0;
    std::string METER_ = "'I'";
    int IPR_ = -1;
    int NBR_ = -1;
    double ALFMX_ = -1.0;
    double ALFMN_ = -1.0;
    double RCR_ = -1.0;
    double XCR_ = -1.0;
    double EBASR_ = -1.0;
    double TRR_ = 1.0;
    double TAPR_ = 1.0;
    double TPMXR_ = 1.5;
    double TPMNR_ = 0.51;
    double TSTPR_ = 0.00625;
    int IPI_ = -1;
    int NBI_ = -1;
    double GAMMX_ = -1.0;
    double GAMMN_ = -1.0;
    double RCI_ = -1.0;
    double XCI_ = -1.0;
    double EBASI_ = -1.0;
    double TRI_ = 1.0;
    double TAPI_ = 1.0;
    double TPMXI_ = 1.5;
    double TPMNI_ = 0.51;
    double TSTPI_ = 0.00625;
};

// Writes the record's three lines, ending lines 1 and 2 (with flush) but
// not line 3: the caller ends it. ALFMN and GAMMN have width 6.
std::ostream& operator<<(std::ostream& os, const PTITwoTerminalDC& record);

#endif
