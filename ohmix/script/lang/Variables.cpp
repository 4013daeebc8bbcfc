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
    auto it = CurrentScope().find(name);
    if (it != CurrentScope().end())
        return it->second;
    it = GlobalScope().find(name);
    return it != GlobalScope().end() ? it->second : nullptr;
}

Data* LookUpVariable(const std::string& name)
{
    Data* v = FindVariable(name);
    if (!v)
        RaiseDataError("Unknown variable: '" + name + "'");
    return v;
}

void StoreVariable(const std::string& name, Data* value)
{
    const bool global = ScopeStack.size() == 1;
    Data* copy = CopyValue(value, global ? name : "");
    Scope& scope = CurrentScope();
    if (global) {
        auto old = scope.find(name);
        // Released with the statement's temporaries, not at once: the
        // statement may still hold it (x = x, a = f(a), for (x = x; ...)).
        if (old != scope.end() && old->second != copy)
            TemporaryValues.push_back(old->second);
    } else if (!copy->name.empty()) {
        // A copy of a named value keeps its name and so was not queued; it
        // belongs to no table, so it goes with the temporaries too.
        TemporaryValues.push_back(copy);
    }
    scope[name] = copy;
}
