#ifndef RAWCASE_PTISWITCHEDSHUNTFIELDS_H
#define RAWCASE_PTISWITCHEDSHUNTFIELDS_H

#include <iosfwd>
#include <string>

#include <rawcase/PTILine.h>

// Fields of one switched shunt record of a PTI version 23 raw case file, in
// record order: the control data, then up to eight blocks of N steps of B Mvar
// each (at 1 pu voltage). noBlocks counts the blocks in use.
class PTISwitchedShuntFields {
public:
    // Number of block slots.
    static constexpr int MaxBlocks = 8;

    // Default record: bus -1, mode 1, voltage limits and VDES 1.0, SWREM 0,
    // BINIT 0, every block 0 and no block in use.
    PTISwitchedShuntFields();
    // Parses one switched shunt line field by field by the split rules (an
    // empty field reads as 0 in its place, PTISplitter); a missing field ends
    // with "Error parsing switched shunt data: " and its name, a negative I
    // with "Invalid bus number: " and the number, and a block list that is not
    // 1 to 8 pairs with "... Ni or Bi"; a number field that is not a number as
    // a whole (PTIReadReal, PTIReadInt; the blocks named N1, B1, ... B8) and a
    // real that is not finite are PTIError too.
    explicit PTISwitchedShuntFields(const std::string& line);
    explicit PTISwitchedShuntFields(PTIRecordLine line);
    PTISwitchedShuntFields(const PTISwitchedShuntFields& other);
    PTISwitchedShuntFields& operator=(const PTISwitchedShuntFields& other);
    ~PTISwitchedShuntFields();

    int& I() { return I_; }
    const int& I() const { return I_; }
    int& MODSW() { return MODSW_; }
    const int& MODSW() const { return MODSW_; }
    double& VSWHI() { return VSWHI_; }
    const double& VSWHI() const { return VSWHI_; }
    double& VSWLO() { return VSWLO_; }
    const double& VSWLO() const { return VSWLO_; }
    int& SWREM() { return SWREM_; }
    const int& SWREM() const { return SWREM_; }
    double& VDES() { return VDES_; }
    const double& VDES() const { return VDES_; }
    double& BINIT() { return BINIT_; }
    const double& BINIT() const { return BINIT_; }
    // Block k (0 to 7; not checked): its number of steps and its susceptance
    // per step.
    int& N(int k) { return N_[k]; }
    const int& N(int k) const { return N_[k]; }
    double& B(int k) { return B_[k]; }
    const double& B(int k) const { return B_[k]; }
    // Blocks in use, 0 to 8 (kept in range by the caller).
    int& noBlocks() { return noBlocks_; }
    const int& noBlocks() const { return noBlocks_; }

private:
    int I_ = -1;
    int MODSW_ = 1;
    double VSWHI_ = 1.0;
    double VSWLO_ = 1.0;
    int SWREM_ = 0;
    double VDES_ = 1.0;
    double BINIT_ = 0.0;
    int N_[MaxBlocks] = {};
    double B_[MaxBlocks] = {};
    int noBlocks_ = 0;
};

// Writes the shunt as one raw line without line end: the seven control fields,
// then ",N,B" per block in use (at least the first block's slots).
std::ostream& operator<<(std::ostream& os, const PTISwitchedShuntFields& record);

#endif
