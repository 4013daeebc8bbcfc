#include "Variables.h"
#include "DataFactory.h"
#include "InterpreterTables.h"

#include <cassert>

namespace {

Data* CopyValue(Data* value, const std::string& name)
{
    switch (value->type) {
    case RealType:
        return NewReal(*static_cast<Real*>(value), name);
    case MatrixType:
        return NewMatrix(*static_cast<Matrix*>(value), name);
    case StringType:
        return NewString(*static_cast<String*>(value), name);
    }
    RaiseDataError("Unknown rhs data type");
}

// The entry of `value` in TemporaryValues when it is an unnamed temporary
// the queue owns (not a function definition's), queued from `made` on, else
// the queue's end. Searched from the newest
// entry: the right side's value is mostly the last it queued.
std::deque<Data*>::iterator QueuedSince(Data* value, std::size_t made)
{
    assert(made <= TemporaryValues.size());
    if (!value->name.empty() || !value->deletable)
        return TemporaryValues.end();
    const auto first = TemporaryValues.begin() + static_cast<std::ptrdiff_t>(made);
    for (auto it = TemporaryValues.end(); it != first;)
        if (*--it == value)
            return it;
    return TemporaryValues.end();
}

// A function's variables are unnamed temporaries: one may hold a value
// queued during the right side, as when a multiple assignment gets the same
// output twice.
bool HeldByCurrentScope(const Data* value)
{
    for (const auto& entry : CurrentScope())
        if (entry.second == value)
            return true;
    return false;
}

} // namespace

Data* FindVariable(const std::string& name)
{
    Scope& current = CurrentScope();
    auto it = current.find(name);
    if (it != current.end())
        return it->second;
    Scope& global = GlobalScope();
    if (&global == &current)
        return nullptr;
    it = global.find(name);
    return it != global.end() ? it->second : nullptr;
}

Data* LookUpVariable(const std::string& name, VariableSlot& slot)
{
    const bool global = ScopeStack.size() == 1;
    if (global && slot.value)
        return *slot.value;
    Data* v = FindVariable(name);
    if (!v)
        RaiseDataError("Unknown variable: '" + name + "'");
    if (global)
        slot.value = &GlobalScope().find(name)->second;
    return v;
}

void StoreVariable(const std::string& name, Data* value, std::size_t made)
{
    VariableSlot once;
    StoreVariable(name, value, made, once);
}

void StoreVariable(const std::string& name, Data* value, std::size_t made, VariableSlot& slot)
{
    const bool global = ScopeStack.size() == 1;
    const auto queued = QueuedSince(value, made);
    const bool takenOver = queued != TemporaryValues.end() && (global || !HeldByCurrentScope(value));
    if (!global) {
        Data* stored = takenOver ? value : CopyValue(value, "");
        // A copy of a named value keeps its name and so was not queued; it
        // belongs to no table, so it goes with the temporaries too.
        if (!stored->name.empty())
            TemporaryValues.push_back(stored);
        CurrentScope()[name] = stored;
        return;
    }
    Data* stored = value;
    if (takenOver) {
        TemporaryValues.erase(queued);
        stored->name = name;
    } else {
        stored = CopyValue(value, name);
    }
    if (!slot.value) {
        auto [entry, added] = GlobalScope().try_emplace(name, stored);
        slot.value = &entry->second;
        if (added)
            return;
    }
    // Released with the statement's (or the loop pass's) temporaries, not at
    // once: the statement may still hold it (x = x, a = f(a),
    // for (x = x; ...)).
    TemporaryValues.push_back(*slot.value);
    *slot.value = stored;
}
