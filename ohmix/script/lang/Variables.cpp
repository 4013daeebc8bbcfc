#include "Variables.h"
#include "DataFactory.h"
#include "InterpreterTables.h"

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

void StoreVariable(const std::string& name, Data* value)
{
    VariableSlot once;
    StoreVariable(name, value, once);
}

void StoreVariable(const std::string& name, Data* value, VariableSlot& slot)
{
    const bool global = ScopeStack.size() == 1;
    Data* copy = CopyValue(value, global ? name : "");
    if (!global) {
        // A copy of a named value keeps its name and so was not queued; it
        // belongs to no table, so it goes with the temporaries too.
        if (!copy->name.empty())
            TemporaryValues.push_back(copy);
        CurrentScope()[name] = copy;
        return;
    }
    if (!slot.value) {
        auto [entry, added] = GlobalScope().try_emplace(name, copy);
        slot.value = &entry->second;
        if (added)
            return;
    }
    // Released with the statement's (or the loop pass's) temporaries, not at
    // once: the statement may still hold it (x = x, a = f(a),
    // for (x = x; ...)).
    TemporaryValues.push_back(*slot.value);
    *slot.value = copy;
}
