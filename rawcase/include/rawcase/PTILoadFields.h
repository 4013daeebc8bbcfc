#ifndef RAWCASE_PTILOADFIELDS_H
#define RAWCASE_PTILOADFIELDS_H

#include <iosfwd>
#include <string>

#include <rawcase/PTILine.h>

// Fields of one load record (layout I, ID, STATUS, AREA, ZONE, PL, QL, IP, IQ,
// YP, YQ), in record order. Powers in MW and Mvar at 1 pu voltage; ID is
// stored quoted.
class PTILoadFields {
public:
    // Default record: bus -1, identifier '1 ', in service, area and zone 1,
    // no load.
    PTILoadFields();
    // Parses one load line field by field by the split rules (an empty field
    // reads as 0 in its place, PTISplitter); a missing field ends with "Error
    // parsing load data: " and its name, a negative I with "Invalid bus number
    // " and the number; a number field that is not a number as a whole
    // (PTIReadReal, PTIReadInt) and a real that is not finite are PTIError too.
    explicit PTILoadFields(const std::string& line);
    explicit PTILoadFields(PTIRecordLine line);
    PTILoadFields(const PTILoadFields& other);
    PTILoadFields& operator=(const PTILoadFields& other);
    ~PTILoadFields();

    int& I() { return I_; }
    const int& I() const { return I_; }
    std::string& ID() { return ID_; }
    const std::string& ID() const { return ID_; }
    int& STATUS() { return STATUS_; }
    const int& STATUS() const { return STATUS_; }
    int& AREA() { return AREA_; }
    const int& AREA() const { return AREA_; }
    int& ZONE() { return ZONE_; }
    const int& ZONE() const { return ZONE_; }
    double& PL() { return PL_; }
    const double& PL() const { return PL_; }
    double& QL() { return QL_; }
    const double& QL() const { return QL_; }
    double& IP() { return IP_; }
    const double& IP() const { return IP_; }
    double& IQ() { return IQ_; }
    const double& IQ() const { return IQ_; }
    double& YP() { return YP_; }
    const double& YP() const { return YP_; }
    double& YQ() { return YQ_; }
    const double& YQ() const { return YQ_; }

private:
    int I_ = -1;
    std::string ID_ = "'1 '";
    int STATUS_ = 1;
    int AREA_ = 1;
    int ZONE_ = 1;
    double PL_ = 0.0;
    double QL_ = 0.0;
    double IP_ = 0.0;
    double IQ_ = 0.0;
    double YP_ = 0.0;
    double YQ_ = 0.0;
};

// Writes the load as one raw line without line end (bus number in width 10).
std::ostream& operator<<(std::ostream& os, const PTILoadFields& record);

#endif
