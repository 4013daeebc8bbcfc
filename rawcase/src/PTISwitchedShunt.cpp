/*
 * Builds a switched shunt from one record line, or a default one, by passing the line to
 * PTISwitchedShuntFields; copy, assignment and destruction are member-wise.
 */
#include <rawcase/PTISwitchedShunt.h>

PTISwitchedShunt::PTISwitchedShunt() = default;
PTISwitchedShunt::PTISwitchedShunt(const std::string& line) : PTISwitchedShuntFields(line) {}
PTISwitchedShunt::PTISwitchedShunt(PTIRecordLine line) : PTISwitchedShuntFields(line) {}
PTISwitchedShunt::PTISwitchedShunt(const PTISwitchedShunt& other) = default;
PTISwitchedShunt& PTISwitchedShunt::operator=(const PTISwitchedShunt& other) = default;
PTISwitchedShunt::~PTISwitchedShunt() = default;
