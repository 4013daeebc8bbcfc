#include "Node.h"
#include "DataFactory.h"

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
        Node* list = new Node(type, NilNode, NilNode, NilNode, NilNode, NilNode);
        if (first)
            list->childList.push_back(first);
        return list;
    }
    if (type == NodeMatrixLiteral) {
        Node* literal = new Node(type, NilNode, NilNode, NilNode, NilNode, NilNode);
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

void Node::mark(char m)
{
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A call's first child is the called definition: not part of this tree.
        if (i == 0 && type == TokenFuncName)
            continue;
        if (children[i] && children[i]->sweepMark != m)
            children[i]->mark(m);
    }
    if (sweepMark != m) {
        for (Data* v : values)
            v->deletable = m;
        for (Node* entry : childList)
            entry->mark(m);
        if (type == NodeMatrixLiteral && matrixValue)
            matrixValue->deletable = m;
    }
    sweepMark = m;
}

int SweepNodes()
{
    while (!AllNodes.empty()) {
        Node* n = AllNodes.back();
        AllNodes.pop_back();
        if (n->sweepMark != 0) {
            delete n;
            --NodeCount;
        }
    }
    return 0;
}
