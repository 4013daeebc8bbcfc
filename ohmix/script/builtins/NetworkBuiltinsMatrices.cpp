// The network matrix and sensitivity built-ins: each hands a copy of one of
// the network's matrices to the script together with rows of bus numbers
// that label its rows or columns. None of them refreshes the editor.
//
// Label rows (bus numbers as they stand when the built-in runs):
//   all buses   1 x n      buses in index order, swing bus first
//   angles      1 x (n-1)  buses 1 .. n-1 in index order
//   PV, PQ                 the buses of Net::PVIndx, Net::PQIndx
//   Jacobian               angles followed by PQ, as the Jacobian's columns

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "DenseSize.h"
#include "NetworkArguments.h"

#include <algorithm>
#include <utility>

namespace {

enum class Labels { Angles, PV, PQ };

std::vector<int> LabelIndices(const Net& net, Labels labels)
{
    switch (labels) {
    case Labels::Angles:
        return IndexRange(1, static_cast<int>(net.Buses.size()) - 1);
    case Labels::PV:
        return net.PVIndx;
    case Labels::PQ:
        return net.PQIndx;
    }
    return {};
}

Matrix* LabelRow(const Net& net, Labels labels)
{
    return NewMatrix(BusNumberRow(net, LabelIndices(net, labels)), "");
}

// SSNetG and SSNetB: G or B (built first when they are not), labelled by
// the buses of its columns in index order. A network too large for a dense
// n x n matrix is refused with the built-in's message.
Data* AdmittancePart(std::vector<Data*>& arguments, std::vector<Data*>& results,
                     const char* message,
                     const TNT::Matrix<double>& (Net::*part)() const)
{
    results.clear();
    Net& net = SoleNetworkArgument(arguments, message);
    if (!net.GBMade)
        net.MakeGB();
    const TNT::Matrix<double>& value = (net.*part)();
    if (value.num_rows() != net.Y.Size())
        RaiseDataError(message);
    const int columns = std::min<int>(value.num_cols(), static_cast<int>(net.Buses.size()));
    return DeliverAll(results, {NewMatrix(value, ""),
                                NewMatrix(BusNumberRow(net, IndexRange(0, columns)), "")});
}

// The six sensitivity readers: the matrix left by the last Newton-Raphson
// solution or SSNetMakeSens, with its row and column labels.
Data* Sensitivity(std::vector<Data*>& arguments, std::vector<Data*>& results,
                  TNT::Matrix<double> Net::*sensitivity, Labels rows, Labels columns)
{
    results.clear();
    Net& net = SoleNetworkArgument(arguments, "Wrong SSNetDPgDT() arguments");
    return DeliverAll(results, {NewMatrix(net.*sensitivity, ""), LabelRow(net, rows),
                                LabelRow(net, columns)});
}

// The price built-ins: (name, [busA, busB, delta]) with the bus numbers
// truncated; the price operation's 1 x 1 zero (buses not joined, a joining
// branch without rating) or (n-1) x 2 result. A bus number the network lacks
// fails with `noBusMessage`, as in the other network built-ins.
Data* MarginalPrices(std::vector<Data*>& arguments, std::vector<Data*>& results,
                     const char* message, const char* noBusMessage,
                     TNT::Matrix<double> (Net::*prices)(int, int, double))
{
    results.clear();
    RequireArguments(arguments, {StringType, MatrixType}, message);
    Net& net = NetworkNamed(TextOf(arguments[0]));
    const TNT::Matrix<double>& request = MatrixOf(arguments[1]);
    if (request.num_rows() != 1 || request.num_cols() != 3)
        RaiseDataError(message);
    const int busA = TruncateToInt(request(1, 1));
    const int busB = TruncateToInt(request(1, 2));
    if (net.FindBusIndex(busA) < 0 || net.FindBusIndex(busB) < 0)
        RaiseDataError(noBusMessage);
    return Deliver(results, NewMatrix((net.*prices)(busA, busB, request(1, 3)), ""));
}

// The distribution factors of the network, or the DC model's failure
// ("Singular B reduced" when its susceptance matrix without the swing bus is
// singular); factors too many for a dense matrix raise the built-in's
// `message`.
void MakeDistributionFactors(Net& net, const char* message)
{
    const double made = net.Df();
    if (made == -1)
        RaiseDataError(net.DCError);
    if (made == 0)
        RaiseDataError(message);
}

} // namespace

// SSNetG(name): the bus conductance matrix (per unit); labels of all buses.
Data* Builtin_SSNetG(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return AdmittancePart(arguments, results, "Wrong SSNetG() arguments", &Net::GetG);
}

// SSNetB(name): the bus susceptance matrix (per unit); labels of all buses.
Data* Builtin_SSNetB(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return AdmittancePart(arguments, results, "Wrong SSNetB() arguments", &Net::GetB);
}

// SSNetJac(name): the Jacobian of the last solution or SSNetMakeSens (empty
// before the first); the Jacobian labels. A Jacobian too large for a dense
// matrix is refused with the built-in's message.
Data* Builtin_SSNetJac(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    Net& net = SoleNetworkArgument(arguments, "Wrong SSNetJac() arguments");
    std::vector<int> labels = LabelIndices(net, Labels::Angles);
    labels.insert(labels.end(), net.PQIndx.begin(), net.PQIndx.end());
    const long long size = static_cast<long long>(labels.size());
    if (!DenseSizeFits(size, size))
        RaiseDataError("Wrong SSNetJac() arguments");
    return DeliverAll(results, {NewMatrix(net.GetJac(), ""), NewMatrix(BusNumberRow(net, labels), "")});
}

// SSNetMakeSens(name [, anything]): the Jacobian and the six sensitivity
// matrices at the present state; Real 1. A Jacobian too large for a dense
// matrix fails with the built-in's argument message.
Data* Builtin_SSNetMakeSens(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    Net& net = LeadingNetworkArgument(arguments, "Incorrect number of SSNet() arguments",
                                      "Incorrect SSNetNRPF() arguments");
    if (!net.MakeSens())
        RaiseDataError("Incorrect SSNetNRPF() arguments");
    return Deliver(results, NewReal(1.0, ""));
}

// dP of the PV buses by the angles; PV labels, angle labels.
Data* Builtin_SSNetDPgDT(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return Sensitivity(arguments, results, &Net::DPgDT, Labels::PV, Labels::Angles);
}

// dP of the PV buses by the PQ magnitudes; PV labels, PQ labels.
Data* Builtin_SSNetDPgDVl(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return Sensitivity(arguments, results, &Net::DPgDVl, Labels::PV, Labels::PQ);
}

// dP of the PQ buses by the angles; PQ labels, angle labels.
Data* Builtin_SSNetDPlDT(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return Sensitivity(arguments, results, &Net::DPlDT, Labels::PQ, Labels::Angles);
}

// dP of the PQ buses by the PQ magnitudes; PQ labels twice.
Data* Builtin_SSNetDPlDVl(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return Sensitivity(arguments, results, &Net::DPlDVl, Labels::PQ, Labels::PQ);
}

// dQ of the PQ buses by the angles; PQ labels, angle labels.
Data* Builtin_SSNetDQlDT(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return Sensitivity(arguments, results, &Net::DQlDT, Labels::PQ, Labels::Angles);
}

// dQ of the PQ buses by the PQ magnitudes; PQ labels twice.
Data* Builtin_SSNetDQlDVl(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return Sensitivity(arguments, results, &Net::DQlDVl, Labels::PQ, Labels::PQ);
}

// SSNetDF(name): the distribution factors, branches (in key order) by
// buses 1 .. n-1. The network forms them anew on every call and reads them
// nowhere else, so the result takes over its matrix instead of a copy.
Data* Builtin_SSNetDF(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    Net& net = SoleNetworkArgument(arguments, "Wrong SSNetDF() arguments");
    MakeDistributionFactors(net, "Wrong SSNetDF() arguments");
    return Deliver(results, NewMatrix(std::move(net.DF), ""));
}

// SSNetDCFL(name): the DC branch flows (MW, one row per branch), the
// from-bus and the to-bus numbers (0 for a branch out of service). A DC
// model that cannot be solved fails as SSNetDF does instead of giving zero
// flows.
Data* Builtin_SSNetDCFL(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    Net& net = SoleNetworkArgument(arguments, "Wrong SSNetDCFL() arguments");
    if (!net.DCFlow())
        RaiseDataError(net.DCError);
    return DeliverAll(results, {NewMatrix(net.DCFLOW, ""), NewMatrix(net.DFFromBus, ""),
                                NewMatrix(net.DFToBus, "")});
}

// SSNetLMPG(name, [busA, busB, delta]): prices with flexible generation.
Data* Builtin_SSNetLMPG(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return MarginalPrices(arguments, results, "Wrong SSNetLMPG() arguments",
                          "No such bus in SSNetLMPG()", &Net::LMPG);
}

// SSNetLMPD(name, [busA, busB, delta]): prices with flexible demand.
Data* Builtin_SSNetLMPD(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return MarginalPrices(arguments, results, "Wrong SSNetLMPD() arguments",
                          "No such bus in SSNetLMPD()", &Net::LMPD);
}

// SSNetLMPGD(name, [busA, busB, delta]): prices with flexible generation and
// demand.
Data* Builtin_SSNetLMPGD(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return MarginalPrices(arguments, results, "Wrong SSNetLMPGD() arguments",
                          "No such bus in SSNetLMPGD()", &Net::LMPGD);
}
