#ifndef OHMIX_NODE_H
#define OHMIX_NODE_H

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Data.h"
#include "TokenCodes.h"
#include "Variables.h"

// A parse-tree node. Its type is a token code (TokenCodes.h). A node owns
// neither its children nor its values: nodes are released by SweepNodes,
// values by FreeTemporaries or the table holding them.
class Node {
public:
    Node(int type, Node* first, Node* second, Node* third, Node* fourth, Node* fifth);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Append to `values` or `childList`; each returns the new size.
    int appendValue(Data* value);
    int appendValues(const std::vector<Data*>& more);
    int appendChild(Node* child);

    // Adds a row (an expression list, type 268) to a matrix literal (type
    // 269): the row's expressions are evaluated now, each must be a Real.
    // The first row fixes the column count; a later row of another length
    // raises "Matrix row entry error". The rows are gathered and become `matrixValue` once, when the
    // literal is complete (finishMatrixLiteral), so a literal of many rows
    // is not copied at every row.
    void appendMatrixRow(Node* row);
    void finishMatrixLiteral();

    // Adds an entry to a matrix literal's row (type 268). A number is kept
    // as a number and its leaf released, so a long row of numbers costs
    // eight bytes an entry; any other entry is kept as a node, evaluated
    // with the row.
    void appendRowEntry(Node* entry);

    // This node and every node under it, each once. A call's first child is
    // the called definition: not part of the caller's tree.
    std::vector<Node*> tree();

    // Sets the sweep mark of the nodes of tree() and the `deletable` flag of
    // the values they hold.
    void mark(char m);

    // The node's value (borrowed: a stored variable, a constant, a queued
    // temporary or ZeroReal). Throws DataError.
    Data* eval();
    Data* evalExpr();
    Data* callBuiltin();
    Data* callFunction();

    std::array<Node*, 5> children;
    int type;
    Data* matrixValue = nullptr;   // type 269 only
    // Type 269 while it is read: the rows so far, element by element. A row
    // (268) of a literal: its numbers by position, and in childList, once
    // it has an entry that is no number, its nodes (null for a number).
    struct LiteralRows {
        int columns = 0;
        std::vector<double> elements;
        std::string failure;  // the first row error's message, if any
    };
    std::unique_ptr<LiteralRows> literalRows;
    std::vector<Data*> values;     // constant, name, built-in name, names
    std::vector<Node*> childList;  // entries of an expression list (268)
    char sweepMark = 1;            // 0: kept by SweepNodes
    VariableSlot slot;             // variable (258): its global entry

private:
    Data* evalLeftChain();
    Data* applyToLeft(Data* left);
    Data* compare(Data* left, Data* right);
    Data* evalControl();
    Data* assign();
    Data* assignMultiple();
    Data* index();
    Data* assignIndexed();
};

// The absent child.
constexpr Node* NilNode = nullptr;

// Every node made since the last sweep, and the number of live nodes.
extern std::deque<Node*> AllNodes;
extern int NodeCount;

// A new node, queued in AllNodes. Type 268: `first` becomes the first entry
// of childList (none when absent) and the node has no children. Type 269:
// `first` is the literal's first row (or absent for an empty literal) and is
// evaluated at once (see appendMatrixRow). Otherwise the five children.
Node* NewNode(int type, Node* first = NilNode, Node* second = NilNode, Node* third = NilNode,
              Node* fourth = NilNode, Node* fifth = NilNode);

// A new matrix literal row (type 268) with its first entry (appendRowEntry).
Node* NewMatrixRow(Node* first);

// A new node holding one value and two children.
Node* NewLeaf(int type, Data* value, Node* first = NilNode, Node* second = NilNode);

// Empties AllNodes from the newest node, releasing every node whose mark is
// not 0 (marked nodes stay alive, held by FunctionTable). Returns 0.
int SweepNodes();

// Thrown by `return`: the returned value (borrowed).
class ReturnException {
public:
    explicit ReturnException(Data* value) : value(value) {}
    virtual ~ReturnException() = default;
    Data* value;
};

#endif
