/*
 * Creates parse-tree nodes and frees them in bulk. Each node the constructor makes is listed in
 * AllNodes and counted in NodeCount. NewNode fills expression lists and matrix literals specially,
 * and mark stamps a tree's nodes and their values. SweepNodes empties AllNodes but deletes only
 * the nodes whose mark is nonzero, so mark must run on the trees to be freed before the sweep.
 */
#include "Node.h"
#include "DataFactory.h"

#include <unordered_set>

std::deque<Node*> AllNodes;
int NodeCount = 0;

Node::Node(int type, Node* first, Node* second, Node* third, Node* fourth, Node* fifth)
    : children{first, second, third, fourth, fifth}, type(type)
{
    AllNodes.push_back(this);
    ++NodeCount;
}

Node* NewNode(int type, Node* first, Node* second, Node* third, Node* fourth, Node* fifth)
{
    if (type == NodeExpressionList) {
        // A list holds its entries in childList; its five fixed children stay NilNode.
        Node* list = new Node(type, NilNode, NilNode, NilNode, NilNode, NilNode);
        if (first)
            list->childList.push_back(first);
        return list;
    }
    if (type == NodeMatrixLiteral) {
        Node* literal = new Node(type, NilNode, NilNode, NilNode, NilNode, NilNode);
        // The literal's matrix starts 0 x 0; finishMatrixLiteral resizes it once all rows are
        // gathered.
        literal->matrixValue = NewMatrix(TNT::Matrix<double>(0, 0), "");
        if (first)
            literal->appendMatrixRow(first);
        return literal;
    }
    return new Node(type, first, second, third, fourth, fifth);
}

Node* NewLeaf(int type, Data* value, Node* first, Node* second)
{
    Node* leaf = new Node(type, first, second, NilNode, NilNode, NilNode);
    leaf->values.push_back(value);
    return leaf;
}

int Node::appendValue(Data* value)
{
    values.push_back(value);
    // Returns the new count, so the first value appended gives 1.
    return static_cast<int>(values.size());
}

int Node::appendValues(const std::vector<Data*>& more)
{
    values.insert(values.end(), more.begin(), more.end());
    return static_cast<int>(values.size());
}

int Node::appendChild(Node* child)
{
    childList.push_back(child);
    return static_cast<int>(childList.size());
}

// A tree can be as deep as its longest statement list or operator chain, so
// it is walked with a stack of its own. A marked node's subtree is marked.
std::vector<Node*> Node::tree()
{
    std::vector<Node*> nodes;
    std::unordered_set<Node*> seen;
    std::vector<Node*> pending{this};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        // seen keeps a node reached from two parents from being listed twice.
        if (!n || !seen.insert(n).second)
            continue;  // a matrix row's number has no node
        nodes.push_back(n);
        // For a TokenFuncName node children[0] is not walked, so mark leaves that child's subtree
        // as it was.
        for (std::size_t i = n->type == TokenFuncName ? 1 : 0; i < n->children.size(); ++i)
            pending.push_back(n->children[i]);
        pending.insert(pending.end(), n->childList.begin(), n->childList.end());
    }
    return nodes;
}

void Node::mark(char m)
{
    for (Node* n : tree()) {
        n->sweepMark = m;
        for (Data* v : n->values)
            v->deletable = m;
        if (n->type == NodeMatrixLiteral && n->matrixValue)
            n->matrixValue->deletable = m;
    }
}

int SweepNodes()
{
    while (!AllNodes.empty()) {
        Node* n = AllNodes.back();
        AllNodes.pop_back();
        // A node with mark 0 leaves AllNodes without being deleted, and NodeCount still counts it.
        if (n->sweepMark != 0) {
            delete n;
            --NodeCount;
        }
    }
    return 0;
}
