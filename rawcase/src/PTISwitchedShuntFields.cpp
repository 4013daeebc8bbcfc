/*
 * Reads a switched shunt record from one line: seven fixed fields, then between one and MaxBlocks
 * pairs of N and B values. It writes the record back in that same order through a writer frame.
 */
#include <rawcase/PTISwitchedShuntFields.h>

#include <algorithm>
#include <ostream>
#include <string>

#include <rawcase/PTIWriterFrame.h>

#include "PTIFieldReader.h"

PTISwitchedShuntFields::PTISwitchedShuntFields() = default;

PTISwitchedShuntFields::PTISwitchedShuntFields(const std::string& line)
    : PTISwitchedShuntFields(PTIRecordLine{line})
{
}

PTISwitchedShuntFields::PTISwitchedShuntFields(PTIRecordLine line)
{
    PTIFieldReader f(line.Text, "Error parsing switched shunt data: ", __FILE__);
    I_ = f.validatedBus(f.next("I"), "I", "Invalid bus number: ");
    MODSW_ = f.integer("MODSW");
    VSWHI_ = f.real("VSWHI");
    VSWLO_ = f.real("VSWLO");
    SWREM_ = f.bus(f.next("SWREM"), "SWREM");
    VDES_ = f.real("VDES");
    BINIT_ = f.real("BINIT");

    // The blocks: pairs of N and B after BINIT, at most MaxBlocks of them.
    static const char* const BlockFields[2 * MaxBlocks]
        = {"N1", "B1", "N2", "B2", "N3", "B3", "N4", "B4",
           "N5", "B5", "N6", "B6", "N7", "B7", "N8", "B8"};
    // The values are gathered here first, so their count can be checked before any block is
    // stored.
    double blocks[2 * MaxBlocks];
    int count = 0;
    while (!f.atEnd()) {
        // The check runs before each store, so one value past the last slot fails instead of
        // writing past blocks.
        if (count == 2 * MaxBlocks)
            f.fail(f.what() + std::string("Ni or Bi"));
        blocks[count] = f.real(BlockFields[count]);
        ++count;
    }
    // An odd count leaves an N without its B, and no values at all means no block. Both are
    // refused: three values after BINIT fail here, and four give two blocks.
    if (count % 2 != 0 || count < 2)
        f.fail(f.what() + std::string("Ni or Bi"));
    noBlocks_ = count / 2;
    for (int k = 0; k < noBlocks_; ++k) {
        // N is read as a real and truncated to an int.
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
    // Each block is written as N then B, the order in which the constructor pairs them.
    for (int k = 0; k < written; ++k)
        frame.field(r.N(k), 6).field(r.B(k), 9);
    return os;
}
