#include "Node.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "Variables.h"

namespace {

// A control condition must be a number, and not ZeroReal itself (the value
// of a statement or a bare `return`).
bool IsCondition(const Data* v) { return v->type == RealType && v != ZeroReal; }

double Number(const Data* v) { return static_cast<const Real*>(v)->value; }

} // namespace

Data* Node::eval()
{
    switch (type) {
    case TokenBuiltin:
        return callBuiltin();
    case TokenFuncName:
        return callFunction();
    case NodeNameList:
    case NodeExpressionList:
    case NodeFunctionDefinition:
        RaiseDataError("Unknown Node type");
    default:
        return evalExpr();
    }
}

Data* Node::evalExpr()
{
    switch (type) {
    case TokenConstant:
        return values[0];
    case TokenName:
        return LookUpVariable(static_cast<String*>(values[0])->value);
    case '+': {
        Data* l = children[0]->eval();
        return l->add(*children[1]->eval());
    }
    case '-': {
        Data* l = children[0]->eval();
        return l->sub(*children[1]->eval());
    }
    case '*': {
        Data* l = children[0]->eval();
        return l->mul(*children[1]->eval());
    }
    case '/': {
        Data* l = children[0]->eval();
        return l->div(*children[1]->eval());
    }
    case '>': {
        Data* l = children[0]->eval();
        return l->greater(*children[1]->eval());
    }
    case TokenEqual: {
        Data* l = children[0]->eval();
        return l->equal(*children[1]->eval());
    }
    case TokenAnd: {   // both operands always run: no short-circuit
        Data* l = children[0]->eval();
        return l->And(*children[1]->eval());
    }
    case TokenOr: {
        Data* l = children[0]->eval();
        return l->Or(*children[1]->eval());
    }
    case '<':
    case TokenGreaterEqual:
    case TokenLessEqual:
    case TokenNotEqual:
        return evalComparison();
    case NodeNegation:
        return ZeroReal->sub(*children[0]->eval());
    case ';': {
        Data* result = ZeroReal;
        if (children[0])
            result = children[0]->eval();
        if (children[1])
            result = children[1]->eval();
        return result;
    }
    case TokenIf:
    case TokenWhile:
    case TokenFor:
        return evalControl();
    case TokenReturn:
        throw ReturnException(children[0] ? children[0]->eval() : ZeroReal);
    case NodeMatrixLiteral:
        return matrixValue;
    case NodeIndexing:
        return index();
    case NodeAssignment:
        return assign();
    case NodeMultipleAssignment:
        return assignMultiple();
    case NodeIndexedAssignment:
        return assignIndexed();
    }
    RaiseDataError("Unknown Node type");
}

// The comparisons built from greater, equal and negation; each operand is
// evaluated once, and the first operation's message reports a bad pair.
Data* Node::evalComparison()
{
    Data* l = children[0]->eval();
    Data* r = children[1]->eval();
    switch (type) {
    case '<': {
        Data* g = l->greater(*r);
        Data* e = l->equal(*r);
        return !*g->Or(*e);
    }
    case TokenGreaterEqual: {
        Data* e = l->equal(*r);
        Data* g = l->greater(*r);
        return e->Or(*g);
    }
    case TokenLessEqual: {
        Data* g = l->greater(*r);
        Data* e = l->equal(*r);
        Data* n = !*g;
        return e->Or(*n);
    }
    default: {  // !=
        Data* e = l->equal(*r);
        return !*e;
    }
    }
}

Data* Node::evalControl()
{
    if (type == TokenIf) {
        Data* c = children[0]->eval();
        if (!IsCondition(c))
            RaiseDataError("if condition error");
        if (Number(c) != 0)
            children[1]->eval();
        else if (children[2])
            children[2]->eval();
        return ZeroReal;
    }
    if (type == TokenWhile) {
        for (;;) {
            Data* c = children[0]->eval();
            if (!IsCondition(c))
                RaiseDataError("While condition statement error");
            if (Number(c) == 0)
                return ZeroReal;
            children[1]->eval();
        }
    }
    // for (initial; condition; step) body
    Data* initial = children[0]->eval();
    Data* c = children[1]->eval();
    if (!IsCondition(initial))
        RaiseDataError("for(...) initialization must be a real value");
    for (;;) {
        if (!IsCondition(c))
            RaiseDataError("for(...) terminating condition must be a real value");
        if (Number(c) == 0)
            return ZeroReal;
        children[3]->eval();
        children[2]->eval();
        c = children[1]->eval();
    }
}

Data* Node::callBuiltin()
{
    const std::string& name = static_cast<String*>(values[0])->value;
    auto it = BuiltinTable.find(name);
    if (it == BuiltinTable.end())
        RaiseDataError("There is no such C/C++ function");
    std::vector<Data*> arguments;
    if (children[0])
        for (Node* e : children[0]->childList)
            arguments.push_back(e->eval());
    return it->second(arguments, BuiltinResults);
}
