#include "Node.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "Variables.h"

namespace {

const std::string& NameOf(Data* nameValue) { return static_cast<String*>(nameValue)->value; }

} // namespace

// x = e: the variable takes over the value e made, or gets its own copy of
// a value e only reads; the result is e's value.
Data* Node::assign()
{
    Node* variable = children[0];
    const std::size_t made = TemporaryValues.size();
    Data* v = children[1]->eval();
    StoreVariable(NameOf(variable->values[0]), v, made, variable->slot);
    return v;
}

// [a, b, ...] = call: the call's outputs, left in BuiltinResults, are
// assigned in order, each taken over as in x = e; surplus outputs are
// ignored.
Data* Node::assignMultiple()
{
    const std::size_t made = TemporaryValues.size();
    Data* result = children[1]->eval();
    const std::vector<Data*>& names = children[0]->children[0]->values;
    if (names.size() > BuiltinResults.size())
        RaiseDataError("Incorrect number of return variables");
    // A built-in or a later assignment may change BuiltinResults: take the
    // outputs first.
    const std::vector<Data*> outputs(BuiltinResults.begin(), BuiltinResults.begin() + names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        StoreVariable(NameOf(names[i]), outputs[i], made);
    return result;
}
