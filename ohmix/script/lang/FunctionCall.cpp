#include "Node.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "StackReserve.h"

namespace {

// Calls nest on the process stack; past this depth, or when little of the
// stack is left, a call is refused with a DataError instead of overflowing it.
constexpr int MaxCallDepth = 1000;
int CallDepth = 0;

const std::vector<Data*>& NamesOf(Node* nameList)
{
    static const std::vector<Data*> none;
    return nameList ? nameList->values : none;
}

const std::string& Text(Data* name) { return static_cast<String*>(name)->value; }

// The function's scope on ScopeStack for the duration of one call, removed
// however the call ends.
class CallScope {
public:
    CallScope()
    {
        if (CallDepth >= MaxCallDepth || StackReserveReached())
            RaiseDataError("Function calls nested too deeply");
        ++CallDepth;
        ScopeStack.push_back(&scope_);
    }
    ~CallScope()
    {
        ScopeStack.pop_back();
        --CallDepth;
    }
    Scope& scope() { return scope_; }

private:
    Scope scope_;
};

} // namespace

// A script-function call: first child the definition bound when the call was
// read, second the argument list. Parameters are bound to the argument values
// themselves; locals, then outputs, are preset to 0. The outputs are left in
// BuiltinResults; the value is the `return` value, else the first output,
// else 0.
Data* Node::callFunction()
{
    Node* definition = children[0];
    const std::vector<Data*>& outputs = NamesOf(definition->children[0]);
    const std::vector<Data*>& parameters = NamesOf(definition->children[1]);
    const std::vector<Data*>& locals = NamesOf(definition->children[2]);
    Node* body = definition->children[3];

    const std::vector<Node*> noArguments;
    const std::vector<Node*>& arguments = children[1] ? children[1]->childList : noArguments;
    if (arguments.size() != parameters.size())
        RaiseDataError("Incorrect number of arguments to function");

    std::vector<Data*> argumentValues;
    for (Node* e : arguments)
        argumentValues.push_back(e->eval());

    CallScope call;
    Scope& scope = call.scope();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        scope[Text(parameters[i])] = argumentValues[i];
    for (Data* name : locals)
        scope[Text(name)] = NewReal(0.0, "");
    for (Data* name : outputs)
        scope[Text(name)] = NewReal(0.0, "");

    Data* returned = nullptr;
    try {
        if (body)
            body->eval();
    } catch (const ReturnException& r) {
        returned = r.value;
    }

    BuiltinResults.clear();
    for (Data* name : outputs)
        BuiltinResults.push_back(scope[Text(name)]);
    if (returned)
        return returned;
    return BuiltinResults.empty() ? NewReal(0.0, "") : BuiltinResults.front();
}
