#include "Node.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "MatrixSize.h"
#include "Variables.h"

namespace {

// The row and column index expressions of m(i, j), or null when the
// argument list is absent or does not hold exactly two.
const std::vector<Node*>* IndexExpressions(Node* arguments)
{
    if (!arguments || arguments->childList.size() != 2)
        return nullptr;
    return &arguments->childList;
}

// The indices an index value stands for: a Real is one index, a one-row
// Matrix its entries in order. Another kind raises `typeMessage`.
std::vector<double> IndexList(Data* v, const char* typeMessage)
{
    if (v->type == RealType)
        return {static_cast<Real*>(v)->value};
    if (v->type != MatrixType)
        RaiseDataError(typeMessage);
    const TNT::Matrix<double>& m = static_cast<Matrix*>(v)->value;
    if (m.num_rows() != 1)
        RaiseDataError("Wrong index dimension");
    std::vector<double> list;
    for (int j = 1; j <= m.num_cols(); ++j)
        list.push_back(m(1, j));
    return list;
}

// Checks every index against 1..count (both ends included; NaN fails) and
// returns their integer parts.
std::vector<int> CheckedIndices(const std::vector<double>& list, int count)
{
    std::vector<int> indices;
    for (double x : list) {
        if (!(x >= 1 && x <= count))
            RaiseDataError("Matrix indexing range error");
        indices.push_back(static_cast<int>(x));
    }
    return indices;
}

struct Subscripts {
    std::vector<int> rows;
    std::vector<int> cols;
};

// Converts and checks the two index values against m; rows first.
Subscripts CheckSubscripts(const TNT::Matrix<double>& m, Data* rowValue, Data* colValue, const char* typeMessage)
{
    const std::vector<double> rowList = IndexList(rowValue, typeMessage);
    const std::vector<double> colList = IndexList(colValue, typeMessage);
    Subscripts s;
    s.rows = CheckedIndices(rowList, m.num_rows());
    s.cols = CheckedIndices(colList, m.num_cols());
    return s;
}

} // namespace

// m(i, j): the selected elements, a Real when one element is selected.
// Index lists may repeat indices, so the result can exceed the element
// limit however small m is: refused before it is allocated.
Data* Node::index()
{
    const std::vector<Node*>* expressions = IndexExpressions(children[0]);
    if (!expressions)
        RaiseDataError("Matrix indexing error");
    Data* rowValue = (*expressions)[0]->eval();
    Data* colValue = (*expressions)[1]->eval();

    const std::string& name = static_cast<String*>(values[0])->value;
    Data* target = FindVariable(name);
    if (!target)
        RaiseDataError("No such matrix");
    if (target->type != MatrixType)
        RaiseDataError("Incorrect data type");
    const TNT::Matrix<double>& m = static_cast<Matrix*>(target)->value;

    const Subscripts s = CheckSubscripts(m, rowValue, colValue, "Matrix indexing error");
    if (!MatrixSizeAllowed(static_cast<long long>(s.rows.size()), static_cast<long long>(s.cols.size()), 0))
        RaiseDataError("Matrix indexing error");
    TNT::Matrix<double> r(static_cast<int>(s.rows.size()), static_cast<int>(s.cols.size()));
    for (std::size_t k = 0; k < s.rows.size(); ++k)
        for (std::size_t l = 0; l < s.cols.size(); ++l)
            r(k + 1, l + 1) = m(s.rows[k], s.cols[l]);
    if (r.num_rows() == 1 && r.num_cols() == 1)
        return NewReal(r(1, 1), "");
    return NewMatrix(r, "");
}

// m(i, j) = e: changes the stored matrix in place, in whichever scope it
// was found. A Real is written to every selected element; a Matrix gives
// element (k, l) to the k-th row index and l-th column index.
Data* Node::assignIndexed()
{
    Node* leaf = children[0];
    Data* target = FindVariable(static_cast<String*>(leaf->values[0])->value);
    if (!target)
        RaiseDataError("Unknown variable");
    if (target->type != MatrixType)
        RaiseDataError("Wrong data type");
    TNT::Matrix<double>& m = static_cast<Matrix*>(target)->value;

    const std::vector<Node*>* expressions = IndexExpressions(leaf->children[0]);
    if (!expressions)
        RaiseDataError("Matrix indexing error");
    Data* rowValue = (*expressions)[0]->eval();
    Data* colValue = (*expressions)[1]->eval();
    const Subscripts s = CheckSubscripts(m, rowValue, colValue, "Wrong index data type");

    Data* e = children[1]->eval();
    if (e->type == RealType) {
        const double x = static_cast<Real*>(e)->value;
        for (int i : s.rows)
            for (int j : s.cols)
                m(i, j) = x;
        return ZeroReal;
    }
    if (e->type != MatrixType)
        RaiseDataError("Matrix assignment data type error");
    // A copy, since the source may be the target itself (m(...) = m).
    const TNT::Matrix<double> source = static_cast<Matrix*>(e)->value;
    if (source.num_rows() < static_cast<int>(s.rows.size()) || source.num_cols() < static_cast<int>(s.cols.size()))
        RaiseDataError("Matrix assignment dimension error");
    for (std::size_t k = 0; k < s.rows.size(); ++k)
        for (std::size_t l = 0; l < s.cols.size(); ++l)
            m(s.rows[k], s.cols[l]) = source(k + 1, l + 1);
    return ZeroReal;
}
