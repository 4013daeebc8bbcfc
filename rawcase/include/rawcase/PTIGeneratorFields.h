#ifndef RAWCASE_PTIGENERATORFIELDS_H
#define RAWCASE_PTIGENERATORFIELDS_H

#include <iosfwd>
#include <string>

#include <rawcase/PTILine.h>

// Fields of one generator record of a PTI version 23 raw case file, in record
// order. Powers in MW and Mvar, MBASE in MVA, impedances in per unit on MBASE;
// ID is stored quoted.
class PTIGeneratorFields {
public:
    // Default record: bus 1, identifier ' 1', limits +-9999, VS 1.0, MBASE 100,
    // ZX 1.0, GTAP 1.0, in service, RMPCT 100.
    PTIGeneratorFields();
    // Parses one generator line field by field by the split rules (an empty
    // field reads as 0 in its place, PTISplitter); a missing field ends with
    // "Error parsing generator data: " and its name, a negative I or IREG with
    // "Invalid bus number: " and the number (and one beyond the int range with
    // the field); a number field that is not a number as a whole (PTIReadReal,
    // PTIReadInt) and a real that is not finite are PTIError too.
    explicit PTIGeneratorFields(const std::string& line);
    explicit PTIGeneratorFields(PTIRecordLine line);
    PTIGeneratorFields(const PTIGeneratorFields& other);
    PTIGeneratorFields& operator=(const PTIGeneratorFields& other);
    ~PTIGeneratorFields();

    int& I() { return I_; }
    const int& I() const { return I_; }
    std::string& ID() { return ID_; }
    const std::string& ID() const { return ID_; }
    double& PG() { return PG_; }
    const double& PG() const { return PG_; }
    double& QG() { return QG_; }
    const double& QG() const { return QG_; }
    double& QT() { return QT_; }
    const double& QT() const { return QT_; }
    double& QB() { return QB_; }
    const double& QB() const { return QB_; }
    double& VS() { return VS_; }
    const double& VS() const { return VS_; }
    int& IREG() { return IREG_; }
    const int& IREG() const { return IREG_; }
    double& MBASE() { return MBASE_; }
    const double& MBASE() const { return MBASE_; }
    double& ZR() { return ZR_; }
    const double& ZR() const { return ZR_; }
    double& ZX() { return ZX_; }
    const double& ZX() const { return ZX_; }
    double& RT() { return RT_; }
    const double& RT() const { return RT_; }
    double& XT() { return XT_; }
    const double& XT() const { return XT_; }
    double& GTAP() { return GTAP_; }
    const double& GTAP() const { return GTAP_; }
    int& STAT() { return STAT_; }
    const int& STAT() const { return STAT_; }
    double& RMPCT() { return RMPCT_; }
    const double& RMPCT() const { return RMPCT_; }
    double& PT() { return PT_; }
    const double& PT() const { return PT_; }
    double& PB() { return PB_; }
    const double& PB() const { return PB_; }

private:
    int I_ = 1;
    std::string ID_ = "' 1'";
    double PG_ = 0.0;
    double QG_ = 0.0;
    double QT_ = 9999.0;
    double QB_ = -9999.0;
    double VS_ = 1.0;
    int IREG_ = 0;
    double MBASE_ = 100.0;
    double ZR_ = 0.0;
    double ZX_ = 1.0;
    double RT_ = 0.0;
    double XT_ = 0.0;
    double GTAP_ = 1.0;
    int STAT_ = 1;
    double RMPCT_ = 100.0;
    double PT_ = 9999.0;
    double PB_ = -9999.0;
};

// Writes the generator as one raw line without line end; the bus number has
// width 1, so it carries no leading blanks.
std::ostream& operator<<(std::ostream& os, const PTIGeneratorFields& record);

#endif
