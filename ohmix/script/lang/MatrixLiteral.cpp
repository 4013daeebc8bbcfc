#include "Node.h"
#include "ConstantFolding.h"
#include "DataFactory.h"
#include "MatrixSize.h"

#include <algorithm>

void Node::appendRowEntry(Node* entry)
{
    if (!literalRows)
        literalRows = std::make_unique<LiteralRows>();
    std::vector<double>& numbers = literalRows->elements;
    if (IsNumberLeaf(entry)) {
        numbers.push_back(static_cast<Real*>(entry->values[0])->value);
        if (!childList.empty())
            childList.push_back(nullptr);
        ReleaseNewestLeaf(entry);
        return;
    }
    childList.resize(numbers.size(), nullptr);
    childList.push_back(entry);
    numbers.push_back(0.0);
}

// A first number is taken before the row is made, so that its leaf is still
// the newest node and goes at once.
Node* NewMatrixRow(Node* first)
{
    if (!IsNumberLeaf(first)) {
        Node* row = NewNode(NodeExpressionList);
        row->appendRowEntry(first);
        return row;
    }
    const double number = static_cast<Real*>(first->values[0])->value;
    ReleaseNewestLeaf(first);
    Node* row = NewNode(NodeExpressionList);
    row->literalRows = std::make_unique<Node::LiteralRows>();
    row->literalRows->elements.push_back(number);
    return row;
}

namespace {

// The values of a row's entries in order; an entry that is no number raises
// "Matrix data entry type error" (the entries before it have run).
std::vector<double> RowValues(Node& row)
{
    if (!row.literalRows)
        return {};
    std::vector<double> numbers = std::move(row.literalRows->elements);
    row.literalRows.reset();
    for (std::size_t i = 0; i < row.childList.size(); ++i) {
        Node* e = row.childList[i];
        if (!e)
            continue;
        Data* v = e->eval();
        if (v->type != RealType)
            RaiseDataError("Matrix data entry type error");
        numbers[i] = static_cast<Real*>(v)->value;
    }
    return numbers;
}

} // namespace

// A literal is computed while it is read: each row's entries are evaluated
// when the row is added, so variables in a literal are read at that moment.
void Node::appendMatrixRow(Node* row)
{
    if (!literalRows)
        literalRows = std::make_unique<LiteralRows>();
    LiteralRows& rows = *literalRows;
    const int n = row->literalRows ? static_cast<int>(row->literalRows->elements.size()) : 0;
    const bool first = rows.elements.empty();
    if (!first && n != rows.columns)
        RaiseDataError("Matrix row entry error");

    std::vector<double> numbers = RowValues(*row);
    if (n == 0)
        return;
    const long long rowCount = first ? 1 : static_cast<long long>(rows.elements.size() / rows.columns) + 1;
    if (!MatrixSizeAllowed(rowCount, n, 0))
        RaiseDataError("Matrix row entry error");
    if (first) {
        rows.columns = n;
        rows.elements.swap(numbers);
    } else {
        rows.elements.insert(rows.elements.end(), numbers.begin(), numbers.end());
    }
}

// The gathered rows become the literal's matrix, in one allocation.
void Node::finishMatrixLiteral()
{
    if (!literalRows)
        return;
    const std::unique_ptr<LiteralRows> rows = std::move(literalRows);
    if (rows->columns == 0)
        return;
    const int m = static_cast<int>(rows->elements.size() / rows->columns);
    TNT::Matrix<double>& value = static_cast<Matrix*>(matrixValue)->value;
    value.newsize(m, rows->columns);
    std::copy(rows->elements.begin(), rows->elements.end(), &value[0][0]);
}
