/*
 * Makes every script value through Register, which queues each unnamed one in TemporaryValues.
 * Queued values are later deleted either all at once or from a mark onward. Named values never
 * enter the queue, so these functions never delete them.
 */
#include "DataFactory.h"

#include <algorithm>
#include <utility>

std::deque<Data*> TemporaryValues;

namespace {

// Queues an unnamed value; named values belong to their table or scope.
template <class Value>
Value* Register(Value* v)
{
    if (v->name.empty())
        TemporaryValues.push_back(v);
    return v;
}

// A copy under a new name; an empty new name keeps the copied one. The
// copied name is not copied only to be replaced.
template <class Value>
Value* Copy(const Value& original, const std::string& name)
{
    // With an empty name the copy constructor also copies the original's name. So copying a value
    // named x under "" gives a copy named x, which is not queued, while copying an unnamed value
    // under "" gives a queued temporary.
    return Register(name.empty() ? new Value(original) : new Value(original.value, name));
}

} // namespace

Real* NewReal(double value, const std::string& name) { return Register(new Real(value, name)); }
// Every operation's result comes through here with the empty name.
Real* NewReal(double value, const char* name)
{
    // An empty C string makes the unnamed Real without building a std::string for the name.
    return *name ? NewReal(value, std::string(name)) : Register(new Real(value));
}

Matrix* NewMatrix(const TNT::Matrix<double>& value, const std::string& name)
{
    return Register(new Matrix(value, name));
}
Matrix* NewMatrix(const TNT::Matrix<double>& value, const char* name) { return NewMatrix(value, std::string(name)); }
Matrix* NewMatrix(TNT::Matrix<double>&& value, const std::string& name)
{
    return Register(new Matrix(std::move(value), name));
}
Matrix* NewMatrix(TNT::Matrix<double>&& value, const char* name)
{
    return NewMatrix(std::move(value), std::string(name));
}

String* NewString(const std::string& text, const std::string& name) { return Register(new String(text, name)); }
String* NewString(const char* text, const char* name) { return NewString(std::string(text), std::string(name)); }

Real* NewReal(const Real& value, const std::string& name) { return Copy(value, name); }
Matrix* NewMatrix(const Matrix& value, const std::string& name) { return Copy(value, name); }
String* NewString(const String& value, const std::string& name) { return Copy(value, name); }

int FreeTemporaries()
{
    int taken = 0;
    while (!TemporaryValues.empty()) {
        Data* v = TemporaryValues.back();
        TemporaryValues.pop_back();
        if (v->deletable)
            delete v;
        ++taken;
    }
    return taken;
}

void FreeTemporariesFrom(std::size_t mark, const std::vector<Data*>& kept)
{
    // mark must not exceed the queue's size, or first lies past its end.
    const auto first = TemporaryValues.begin() + static_cast<std::ptrdiff_t>(mark);
    auto stays = first;
    // Compacts in place, writing each kept value to the next free slot in order. For a queue a, b,
    // c, d with mark 1 and kept {c}: b and d are deleted, c moves to slot 1, and the resize leaves
    // a, c.
    for (auto it = first; it != TemporaryValues.end(); ++it) {
        Data* v = *it;
        // binary_search needs kept sorted by the same pointer ordering it compares with.
        if (std::binary_search(kept.begin(), kept.end(), v))
            *stays++ = v;
        else if (v->deletable)
            delete v;
    }
    TemporaryValues.resize(mark + static_cast<std::size_t>(stays - first));
}

void RaiseDataError(const std::string& message) { throw DataError(message, -1); }
