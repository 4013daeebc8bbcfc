#ifndef RAWCASE_PTITRANSFORMERADJUSTMENT_H
#define RAWCASE_PTITRANSFORMERADJUSTMENT_H

#include <iosfwd>
#include <string>

#include <rawcase/PTILine.h>

// One transformer adjustment record of a PTI version 23 raw case file, in
// record order. For a phase shifter RMA/RMI are angles in degrees, VMA/VMI
// flows in MW and STEP the angle step in degrees; CKT is stored quoted.
class PTITransformerAdjustment {
public:
    // Default record: buses -1, circuit ' 1', limits 1.5 and 0.51, step 0.00625,
    // table 0.
    PTITransformerAdjustment();
    // Parses one adjustment line field by field by the split rules (an empty
    // field reads as 0 in its place, PTISplitter); a missing field ends with
    // "Error parsing transformer adjustment data: " and its name, a negative
    // ICONT with "Invalid bus number: " and it. I and J keep a minus sign as
    // read (it marks the metered end); a bus name that is not known there is
    // invalid too (-1). A number field that is not a number as a whole
    // (PTIReadReal, PTIReadInt) and a real that is not finite are PTIError too.
    explicit PTITransformerAdjustment(const std::string& line);
    explicit PTITransformerAdjustment(PTIRecordLine line);
    PTITransformerAdjustment(const PTITransformerAdjustment& other);
    PTITransformerAdjustment& operator=(const PTITransformerAdjustment& other);
    ~PTITransformerAdjustment();

    int& I() { return I_; }
    const int& I() const { return I_; }
    int& J() { return J_; }
    const int& J() const { return J_; }
    std::string& CKT() { return CKT_; }
    const std::string& CKT() const { return CKT_; }
    int& ICONT() { return ICONT_; }
    const int& ICONT() const { return ICONT_; }
    double& RMA() { return RMA_; }
    const double& RMA() const { return RMA_; }
    double& RMI() { return RMI_; }
    const double& RMI() const { return RMI_; }
    double& VMA() { return VMA_; }
    const double& VMA() const { return VMA_; }
    double& VMI() { return VMI_; }
    const double& VMI() const { return VMI_; }
    double& STEP() { return STEP_; }
    const double& STEP() const { return STEP_; }
    int& TABLE() { return TABLE_; }
    const int& TABLE() const { return TABLE_; }

private:
    int I_ = -1;
    int J_ = -1;
    std::string CKT_ = "' 1'";
    int ICONT_ = -1;
    double RMA_ = 1.5;
    double RMI_ = 0.51;
    double VMA_ = 1.5;
    double VMI_ = 0.51;
    double STEP_ = 0.00625;
    int TABLE_ = 0;
};

// Writes the adjustment as one raw line without line end (widths I J 6,
// CKT 4, ICONT 6, RMA RMI VMA VMI 7, STEP 10, TABLE 4).
std::ostream& operator<<(std::ostream& os, const PTITransformerAdjustment& record);

#endif
