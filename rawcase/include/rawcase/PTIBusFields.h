#ifndef RAWCASE_PTIBUSFIELDS_H
#define RAWCASE_PTIBUSFIELDS_H

#include <iosfwd>
#include <string>

#include <rawcase/PTILine.h>

// Whether a bus record read from a raw line may carry number: above 0. A bus
// numbered 0 has no raw line (a line that begins with the digit 0 ends the
// bus section), so the writers and the network builders given records refuse
// one too.
constexpr bool PTIBusNumberValid(int number)
{
    return number > 0;
}

// Fields of one bus record of a PTI version 23 raw case file, in record order
// (member, line and writing order). Powers in MW and Mvar, VM in per unit,
// VA in degrees, BASKV in kV; NAME is kept exactly as the line gives it.
class PTIBusFields {
public:
    // Default record: bus -1, type 1, no load or shunt, area and zone 1,
    // voltage 1.0 pu at 0 degrees, name '--------', base voltage 0.
    PTIBusFields();
    // Parses one bus line: exactly 12 fields taken apart by PTISplit, else
    // PTIError with "Error parsing bus data". A number field that is not a
    // number as a whole (PTIReadReal, PTIReadInt), a bus number below 1 (an
    // empty first field or "+0" reads as 0), one beyond the int range and a
    // real that is not finite are PTIError too.
    explicit PTIBusFields(const std::string& line);
    explicit PTIBusFields(PTIRecordLine line);
    PTIBusFields(const PTIBusFields& other);
    PTIBusFields& operator=(const PTIBusFields& other);
    ~PTIBusFields();

    int& I() { return I_; }
    const int& I() const { return I_; }
    int& IDE() { return IDE_; }
    const int& IDE() const { return IDE_; }
    double& PL() { return PL_; }
    const double& PL() const { return PL_; }
    double& QL() { return QL_; }
    const double& QL() const { return QL_; }
    double& GL() { return GL_; }
    const double& GL() const { return GL_; }
    double& BL() { return BL_; }
    const double& BL() const { return BL_; }
    int& AREA() { return AREA_; }
    const int& AREA() const { return AREA_; }
    double& VM() { return VM_; }
    const double& VM() const { return VM_; }
    double& VA() { return VA_; }
    const double& VA() const { return VA_; }
    std::string& NAME() { return NAME_; }
    const std::string& NAME() const { return NAME_; }
    double& BASKV() { return BASKV_; }
    const double& BASKV() const { return BASKV_; }
    int& ZONE() { return ZONE_; }
    const int& ZONE() const { return ZONE_; }

private:
    int I_ = -1;
    int IDE_ = 1;
    double PL_ = 0.0;
    double QL_ = 0.0;
    double GL_ = 0.0;
    double BL_ = 0.0;
    int AREA_ = 1;
    double VM_ = 1.0;
    double VA_ = 0.0;
    std::string NAME_ = "'--------'";
    double BASKV_ = 0.0;
    int ZONE_ = 1;
};

// Writes the bus as one raw line without line end (widths I 10, IDE 1,
// PL QL GL BL 10, AREA 4, VM natural, VA 9, NAME 10, BASKV 9, ZONE 4).
std::ostream& operator<<(std::ostream& os, const PTIBusFields& record);

#endif
