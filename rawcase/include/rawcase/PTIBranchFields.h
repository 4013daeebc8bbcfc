#ifndef RAWCASE_PTIBRANCHFIELDS_H
#define RAWCASE_PTIBRANCHFIELDS_H

#include <iosfwd>
#include <string>

#include <rawcase/PTILine.h>

// Fields of one branch record of a PTI version 23 raw case file, in record
// order. R, X, B in per unit, ratings in MVA, ANGLE in degrees; CKT is kept
// exactly as the line gives it.
class PTIBranchFields {
public:
    // Default record: buses -1, circuit ' 1', R and X -1.0, everything else 0,
    // in service.
    PTIBranchFields();
    // Parses one branch line: exactly 16 fields taken apart by PTISplit, else
    // PTIError with "Error parsing branch data". A number field that is not a
    // number as a whole (PTIReadReal, PTIReadInt), a bus number beyond the int
    // range, a real that is not finite and a negative RATIO are PTIError too.
    explicit PTIBranchFields(const std::string& line);
    explicit PTIBranchFields(PTIRecordLine line);
    PTIBranchFields(const PTIBranchFields& other);
    PTIBranchFields& operator=(const PTIBranchFields& other);
    ~PTIBranchFields();

    int& I() { return I_; }
    const int& I() const { return I_; }
    int& J() { return J_; }
    const int& J() const { return J_; }
    std::string& CKT() { return CKT_; }
    const std::string& CKT() const { return CKT_; }
    double& R() { return R_; }
    const double& R() const { return R_; }
    double& X() { return X_; }
    const double& X() const { return X_; }
    double& B() { return B_; }
    const double& B() const { return B_; }
    double& RATEA() { return RATEA_; }
    const double& RATEA() const { return RATEA_; }
    double& RATEB() { return RATEB_; }
    const double& RATEB() const { return RATEB_; }
    double& RATEC() { return RATEC_; }
    const double& RATEC() const { return RATEC_; }
    double& RATIO() { return RATIO_; }
    const double& RATIO() const { return RATIO_; }
    double& ANGLE() { return ANGLE_; }
    const double& ANGLE() const { return ANGLE_; }
    double& GI() { return GI_; }
    const double& GI() const { return GI_; }
    double& BI() { return BI_; }
    const double& BI() const { return BI_; }
    double& GJ() { return GJ_; }
    const double& GJ() const { return GJ_; }
    double& BJ() { return BJ_; }
    const double& BJ() const { return BJ_; }
    int& ST() { return ST_; }
    const int& ST() const { return ST_; }

private:
    int I_ = -1;
    int J_ = -1;
    std::string CKT_ = "' 1'";
    double R_ = -1.0;
    double X_ = -1.0;
    double B_ = 0.0;
    double RATEA_ = 0.0;
    double RATEB_ = 0.0;
    double RATEC_ = 0.0;
    double RATIO_ = 0.0;
    double ANGLE_ = 0.0;
    double GI_ = 0.0;
    double BI_ = 0.0;
    double GJ_ = 0.0;
    double BJ_ = 0.0;
    int ST_ = 1;
};

// Writes the branch as one raw line without line end, RATEC included.
std::ostream& operator<<(std::ostream& os, const PTIBranchFields& record);

#endif
