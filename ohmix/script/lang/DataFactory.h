#ifndef OHMIX_DATA_FACTORY_H
#define OHMIX_DATA_FACTORY_H

#include <deque>
#include <string>
#include <vector>

#include "Data.h"
#include "DataError.h"

// Unnamed values waiting to be deleted after the current top-level statement.
extern std::deque<Data*> TemporaryValues;

// New values with the given name; an empty name makes an unnamed temporary,
// appended to TemporaryValues.
Real* NewReal(double value, const std::string& name);
Real* NewReal(double value, const char* name);
Matrix* NewMatrix(const TNT::Matrix<double>& value, const std::string& name);
Matrix* NewMatrix(const TNT::Matrix<double>& value, const char* name);
// The same, taking over the storage of `value` (left 0 x 0) instead of
// copying it: a matrix just computed, or one its owner hands on.
Matrix* NewMatrix(TNT::Matrix<double>&& value, const std::string& name);
Matrix* NewMatrix(TNT::Matrix<double>&& value, const char* name);
String* NewString(const std::string& text, const std::string& name);
String* NewString(const char* text, const char* name);

// Copies of a value. A non-empty name replaces the copied one; with an empty
// name the copy keeps the original's name. Queued only when the resulting
// name is empty.
Real* NewReal(const Real& value, const std::string& name);
Matrix* NewMatrix(const Matrix& value, const std::string& name);
String* NewString(const String& value, const std::string& name);

// Empties TemporaryValues from the newest entry, deleting each value whose
// `deletable` is set. Returns how many entries were taken.
int FreeTemporaries();

// Deletes the values queued after the first `mark` entries of
// TemporaryValues, except those in `kept` (sorted by address), which stay
// queued in their order. A value whose `deletable` is cleared leaves the
// queue without being deleted, as in FreeTemporaries.
void FreeTemporariesFrom(std::size_t mark, const std::vector<Data*>& kept);

// Throws DataError(message, -1): the one way the interpreter raises errors.
[[noreturn]] void RaiseDataError(const std::string& message);

#endif
