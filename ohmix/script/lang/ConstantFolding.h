#ifndef OHMIX_CONSTANT_FOLDING_H
#define OHMIX_CONSTANT_FOLDING_H

class Node;

// Parse-time work that keeps a long line's tree small. An operation on
// numbers alone (1 + 2, -3) cannot fail and has no effect but its value, so
// it is computed as soon as it is read: the left operand's leaf takes the
// value and the operation's other nodes and values are released at once.
// A line of a million terms then holds one leaf instead of three million
// nodes and values.

// A constant leaf holding a number.
bool IsNumberLeaf(const Node* node);

// The node of `left <type> right` (right absent for a negation, type
// NodeNegation): a folded number leaf when both operands are number leaves
// whose value the leaf alone holds, else a new operation node.
Node* Operation(int type, Node* left, Node* right = nullptr);

// Releases a leaf made last (the newest node) together with its value when
// that is the newest temporary; any other leaf is left to the sweep.
void ReleaseNewestLeaf(Node* leaf);

// Releases a node made last whose work is done (a matrix row once added);
// any other node is left to the sweep.
void ReleaseNewestNode(Node* node);

#endif
