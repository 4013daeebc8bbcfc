#include <rawcase/PTISwitchedShuntFields.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTISwitchedShuntFields::PTISwitchedShuntFields() = default;

PTISwitchedShuntFields::PTISwitchedShuntFields(const std::string& line)
{
    const std::string what = "Error parsing switched shunt data: ";
    PTIFieldReader f(line);
    I_ = PTIValidatedBus(f.next(what + "I"), "Invalid bus number: ");
    MODSW_ = PTIToInt(f.next(what + "MODSW"));
    VSWHI_ = PTIToReal(f.next(what + "VSWHI"));
    VSWLO_ = PTIToReal(f.next(what + "VSWLO"));
    SWREM_ = PTIBusIndex(f.next(what + "SWREM"));
    VDES_ = PTIToReal(f.next(what + "VDES"));
    BINIT_ = PTIToReal(f.next(what + "BINIT"));

    std::vector<double> blocks;
    while (!f.atEnd())
        blocks.push_back(PTIToReal(f.next(what + "Ni or Bi")));
    if (blocks.size() % 2 != 0 || blocks.size() < 2 || blocks.size() > 2 * MaxBlocks)
        PTIError(__FILE__, __LINE__, what + "Ni or Bi");
    noBlocks_ = static_cast<int>(blocks.size() / 2);
    for (int k = 0; k < noBlocks_; ++k) {
        N_[k] = PTITruncToInt(blocks[2 * k]);
        B_[k] = blocks[2 * k + 1];
    }
}

PTISwitchedShuntFields::PTISwitchedShuntFields(const PTISwitchedShuntFields& other) = default;
PTISwitchedShuntFields&
PTISwitchedShuntFields::operator=(const PTISwitchedShuntFields& other) = default;
PTISwitchedShuntFields::~PTISwitchedShuntFields() = default;

std::ostream& operator<<(std::ostream& os, const PTISwitchedShuntFields& r)
{
    PTIWriterFrame frame(os);
    frame.field(r.I(), 6).field(r.MODSW(), 6).field(r.VSWHI(), 9).field(r.VSWLO(), 9);
    frame.field(r.SWREM(), 6).field(r.VDES(), 9).field(r.BINIT(), 9);
    // At least one block is written, so a record without blocks reads back
    // with one block of zeros; never more slots than exist.
    const int written = std::clamp(r.noBlocks(), 1, PTISwitchedShuntFields::MaxBlocks);
    for (int k = 0; k < written; ++k)
        frame.field(r.N(k), 6).field(r.B(k), 9);
    return os;
}
