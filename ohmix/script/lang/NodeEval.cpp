#include "Node.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "LoopPass.h"
#include "Variables.h"

namespace {

// A control condition must be a number, and not ZeroReal itself (the value
// of a statement or a bare `return`).
bool IsCondition(const Data* v) { return v->type == RealType && v != ZeroReal; }

double Number(const Data* v) { return static_cast<const Real*>(v)->value; }

// Binary operators and statement lists: evaluated by evalLeftChain.
bool ChainsToTheLeft(int type)
{
    switch (type) {
    case '+': case '-': case '*': case '/': case '>': case '<':
    case TokenGreaterEqual: case TokenLessEqual: case TokenEqual: case TokenNotEqual:
    case TokenAnd: case TokenOr: case ';':
        return true;
    default:
        return false;
    }
}

// The comparisons of two numbers as Node::compare composes them, on the
// doubles: one value made instead of two to four (not-a-number is "less"
// than anything, and "less or equal").
bool CompareNumbers(int type, double l, double r)
{
    switch (type) {
    case '<':
        return !(l > r || l == r);
    case TokenGreaterEqual:
        return l == r || l > r;
    case TokenLessEqual:
        return l == r || !(l > r);
    default:  // !=
        return !(l == r);
    }
}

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
    if (ChainsToTheLeft(type))
        return evalLeftChain();
    switch (type) {
    case TokenConstant:
        return values[0];
    case TokenName:
        return LookUpVariable(static_cast<String*>(values[0])->value, slot);
    case NodeNegation:
        return ZeroReal->sub(*children[0]->eval());
    case TokenIf:
    case TokenWhile:
    case TokenFor:
        return evalControl();
    case TokenReturn:
        throw ReturnException(children[0] ? children[0]->eval() : ZeroReal);
    case NodeMatrixLiteral:
        return matrixValue;
    case NodeFailedLiteral:
        RaiseDataError(static_cast<String*>(values[0])->value);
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

// Operator chains (a + b + c ...) and statement lists nest to the left
// without bound, so their left spine is walked in a loop: the stack then only
// grows with the right operands, whose nesting the parser's stack bounds.
// Every node still evaluates its left operand, then its right one.
Data* Node::evalLeftChain()
{
    Node* first = children[0];
    if (!first || !ChainsToTheLeft(first->type))  // the common short chain
        return applyToLeft(first ? first->eval() : ZeroReal);
    std::vector<Node*> spine{this};
    for (Node* left = children[0]; left && ChainsToTheLeft(left->type); left = left->children[0])
        spine.push_back(left);
    Node* bottom = spine.back();
    Data* value = bottom->children[0] ? bottom->children[0]->eval() : ZeroReal;
    for (auto n = spine.rbegin(); n != spine.rend(); ++n)
        value = (*n)->applyToLeft(value);
    return value;
}

// This chain node's value given its left operand's value `l`. A statement
// list's value is its last statement's; an empty statement's is ZeroReal.
Data* Node::applyToLeft(Data* l)
{
    if (type == ';')
        return children[1] ? children[1]->eval() : l;
    Data* r = children[1]->eval();
    switch (type) {
    case '+':
        return l->add(*r);
    case '-':
        return l->sub(*r);
    case '*':
        return l->mul(*r);
    case '/':
        return l->div(*r);
    case '>':
        return l->greater(*r);
    case TokenEqual:
        return l->equal(*r);
    case TokenAnd:  // both operands always run: no short-circuit
        return l->And(*r);
    case TokenOr:
        return l->Or(*r);
    default:
        return compare(l, r);
    }
}

// The comparisons built from greater, equal and negation; the first
// operation's message reports a bad pair.
Data* Node::compare(Data* l, Data* r)
{
    if (l->type == RealType && r->type == RealType)
        return NewReal(CompareNumbers(type, Number(l), Number(r)) ? 1.0 : 0.0, "");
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
    // Each pass (condition, body and step) releases its temporaries; the
    // last, failing condition's go when the loop ends.
    LoopPass pass;
    if (type == TokenWhile) {
        for (;;) {
            Data* c = children[0]->eval();
            if (!IsCondition(c))
                RaiseDataError("While condition statement error");
            if (Number(c) == 0)
                break;
            children[1]->eval();
            pass.end();
        }
        pass.end();
        return ZeroReal;
    }
    // for (initial; condition; step) body; the initial assignment belongs to
    // the first pass.
    Data* initial = children[0]->eval();
    Data* c = children[1]->eval();
    if (!IsCondition(initial))
        RaiseDataError("for(...) initialization must be a real value");
    for (;;) {
        if (!IsCondition(c))
            RaiseDataError("for(...) terminating condition must be a real value");
        if (Number(c) == 0)
            break;
        children[3]->eval();
        children[2]->eval();
        pass.end();
        c = children[1]->eval();
    }
    pass.end();
    return ZeroReal;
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
