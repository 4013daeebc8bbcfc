/*
 * Gives switched shunt records a class of their own, built from a raw line as a string or as a
 * PTIRecordLine view, inheriting everything else unchanged.
 */
#ifndef RAWCASE_PTISWITCHEDSHUNT_H
#define RAWCASE_PTISWITCHEDSHUNT_H

#include <string>

#include <rawcase/PTISwitchedShuntFields.h>

// A switched shunt record (fields, parser and writer: PTISwitchedShuntFields).
class PTISwitchedShunt : public PTISwitchedShuntFields {
public:
    PTISwitchedShunt();
    explicit PTISwitchedShunt(const std::string& line);
    // The form a whole-case read uses, building each shunt in place from a view of its line.
    explicit PTISwitchedShunt(PTIRecordLine line);
    PTISwitchedShunt(const PTISwitchedShunt& other);
    PTISwitchedShunt& operator=(const PTISwitchedShunt& other);
    ~PTISwitchedShunt();
};

#endif
