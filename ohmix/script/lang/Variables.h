#ifndef OHMIX_VARIABLES_H
#define OHMIX_VARIABLES_H

#include <cstddef>
#include <string>

#include "Data.h"

// Variable access for the evaluator. Reading looks in the current scope,
// then in the global scope; the scopes of calling functions are never seen.

// The stored value of `name`, or null when neither scope holds it.
Data* FindVariable(const std::string& name);

// Where a variable node found or stored its variable in the global scope, so
// that it looks the name up once per statement instead of once per loop
// pass. A map entry stays where it is while the scope grows, and the global
// scope loses no entry while a statement runs. Used only while the global
// scope is the current one: a function's scope is a new map on every call.
struct VariableSlot {
    Data** value = nullptr;
};

// The stored value of `name`; raises "Unknown variable: '<name>'".
Data* LookUpVariable(const std::string& name, VariableSlot& slot);

// Assigns `value` to `name` in the current scope. `made` is the length of
// TemporaryValues before the right side was evaluated: a value queued from
// there on that no variable of the current scope holds is one the right side
// made (an operation's result, a built-in's, a function's return value), and
// the variable takes it over instead of a copy. Any other value (a
// variable's, a constant of the parse tree) is copied, so a variable always
// holds a value of its own. In the global scope the stored value carries the
// name and leaves TemporaryValues; the old value is released once the
// running top-level statement, or the loop pass it runs in, ends (so a value
// still in use by that statement, as in x = x, stays valid). In a function
// scope the stored value is a temporary. Raises "Unknown rhs data type" for
// an unknown tag.
void StoreVariable(const std::string& name, Data* value, std::size_t made);
// The same, for a variable node with its slot.
void StoreVariable(const std::string& name, Data* value, std::size_t made, VariableSlot& slot);

#endif
