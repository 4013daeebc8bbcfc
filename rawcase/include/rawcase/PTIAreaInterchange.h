#ifndef RAWCASE_PTIAREAINTERCHANGE_H
#define RAWCASE_PTIAREAINTERCHANGE_H

#include <iosfwd>
#include <string>

#include <rawcase/PTILine.h>

// One area interchange record of a PTI version 23 raw case file, in record
// order. PDES and PTOL in MW; ARNAME is kept exactly as the line gives it.
class PTIAreaInterchange {
public:
    // Default record: area -1, swing bus 0, PDES 0, PTOL 10.0, a blank name.
    PTIAreaInterchange();
    // Parses one area line: exactly 5 fields taken apart by PTISplit, else
    // PTIError with "Error parsing Area Interchange Data."; a number field
    // that is not a number as a whole (PTIReadReal, PTIReadInt) and a real
    // that is not finite are PTIError too.
    explicit PTIAreaInterchange(const std::string& line);
    explicit PTIAreaInterchange(PTIRecordLine line);
    PTIAreaInterchange(const PTIAreaInterchange& other);
    PTIAreaInterchange& operator=(const PTIAreaInterchange& other);
    ~PTIAreaInterchange();

    int& I() { return I_; }
    const int& I() const { return I_; }
    int& ISW() { return ISW_; }
    const int& ISW() const { return ISW_; }
    double& PDES() { return PDES_; }
    const double& PDES() const { return PDES_; }
    double& PTOL() { return PTOL_; }
    const double& PTOL() const { return PTOL_; }
    std::string& ARNAME() { return ARNAME_; }
    const std::string& ARNAME() const { return ARNAME_; }

private:
    int I_ = -1;
    int ISW_ = 0;
    double PDES_ = 0.0;
    double PTOL_ = 10.0;
    std::string ARNAME_ = "'        '";
};

// Writes the area as one raw line without line end (widths I ISW 6,
// PDES PTOL 9, ARNAME 10).
std::ostream& operator<<(std::ostream& os, const PTIAreaInterchange& record);

#endif
