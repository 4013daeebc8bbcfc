#include "Node.h"
#include "DataFactory.h"

// A literal is computed while it is read: each row's entries are evaluated
// when the row is added, so variables in a literal are read at that moment.
void Node::appendMatrixRow(Node* row)
{
    TNT::Matrix<double>& m = static_cast<Matrix*>(matrixValue)->value;
    const std::vector<Node*>& entries = row->childList;
    const int n = static_cast<int>(entries.size());
    const bool first = m.num_rows() == 0;
    if (!first && n != m.num_cols())
        RaiseDataError("Matrix row entry error");

    std::vector<double> numbers;
    for (Node* e : entries) {
        Data* v = e->eval();
        if (v->type != RealType)
            RaiseDataError("Matrix data entry type error");
        numbers.push_back(static_cast<Real*>(v)->value);
    }
    if (n == 0)
        return;

    TNT::Matrix<double> grown(m.num_rows() + 1, n);
    for (int i = 1; i <= m.num_rows(); ++i)
        for (int j = 1; j <= n; ++j)
            grown(i, j) = m(i, j);
    for (int j = 1; j <= n; ++j)
        grown(m.num_rows() + 1, j) = numbers[j - 1];
    m = grown;
}
