#include "ConstantFolding.h"
#include "DataError.h"
#include "DataFactory.h"
#include "Node.h"

#include <new>

namespace {

// A number leaf whose value is an unnamed temporary: a number token's own
// value or a folded result, held by this leaf alone, so it may be changed.
bool OwnsItsNumber(const Node* leaf)
{
    return IsNumberLeaf(leaf) && leaf->values[0]->name.empty();
}

// Deletes `node` if it is the newest node (and `value`, when given, if it is
// the newest temporary).
void ReleaseNewest(Node* node, Data* value)
{
    if (AllNodes.empty() || AllNodes.back() != node)
        return;
    AllNodes.pop_back();
    --NodeCount;
    delete node;
    if (value && !TemporaryValues.empty() && TemporaryValues.back() == value && value->deletable) {
        TemporaryValues.pop_back();
        delete value;
    }
}

} // namespace

bool IsNumberLeaf(const Node* node)
{
    return node && node->type == TokenConstant && node->values.size() == 1 && node->values[0]->type == RealType;
}

Node* Operation(int type, Node* left, Node* right)
{
    Node* operation = NewNode(type, left, right);
    if (!OwnsItsNumber(left) || (right && !IsNumberLeaf(right)))
        return operation;
    // Evaluated exactly as the statement would evaluate it.
    Data* result = nullptr;
    try {
        result = operation->eval();
    } catch (const DataError&) {
        return operation;
    } catch (const std::bad_alloc&) {
        return operation;
    }
    static_cast<Real*>(left->values[0])->value = static_cast<Real*>(result)->value;
    if (!TemporaryValues.empty() && TemporaryValues.back() == result) {
        TemporaryValues.pop_back();
        delete result;
    }
    ReleaseNewest(operation, nullptr);
    if (right)
        ReleaseNewestLeaf(right);
    return left;
}

void ReleaseNewestLeaf(Node* leaf)
{
    ReleaseNewest(leaf, leaf->values.empty() ? nullptr : leaf->values[0]);
}

void ReleaseNewestNode(Node* node) { ReleaseNewest(node, nullptr); }
