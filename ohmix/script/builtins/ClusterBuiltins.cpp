// Clust and EDec: the block structure of a matrix above a threshold.

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "ClusterAlgorithms.h"

namespace {

// A 1 x k matrix of the zero-based indices, each plus 1.
TNT::Matrix<double> OneBasedOrder(const std::vector<int>& order)
{
    TNT::Matrix<double> value(1, static_cast<int>(order.size()), 0.0);
    for (std::size_t k = 0; k < order.size(); ++k)
        value[0][k] = order[k] + 1;
    return value;
}

} // namespace

// Clust(A, t): results the reordered thresholded matrix, the row order and
// the column order (one-based); the call's value is the matrix.
Data* Builtin_Clust(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    RequireArguments(arguments, {MatrixType, RealType}, "Calling Clust() with incorrect number of arguments",
                     "Wrong Clust() argument type");
    ClusterOrder order = ClusterBlocks(MatrixOf(arguments[0]), RealOf(arguments[1]));
    Matrix* reordered = NewMatrix(order.reordered, "");
    Matrix* rows = NewMatrix(OneBasedOrder(order.rows), "");
    Matrix* cols = NewMatrix(OneBasedOrder(order.cols), "");
    results.push_back(reordered);
    results.push_back(rows);
    return Deliver(results, cols);
}

// EDec(A, e): the groups of the epsilon decomposition, one per row. Groups
// too many and too wide for one matrix are refused with the type message.
Data* Builtin_EDec(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    RequireArguments(arguments, {MatrixType, RealType}, "Calling EpsilonDec() with incorrect number of arguments",
                     "Wrong EpsilonDec() argument type");
    const TNT::Matrix<double> groups = EpsilonDecomposition(MatrixOf(arguments[0]), RealOf(arguments[1]));
    if (groups.num_rows() == 0)
        RaiseDataError("Wrong EpsilonDec() argument type");
    return Deliver(results, NewMatrix(groups, ""));
}
