// The network built-ins that load, solve and print a whole network and the
// optimisation entry points: SSNet, SSNetNRPF, SSNetPrint, SSNetPrintFlows,
// SSNetCost, SSNetED, SSNetDCOPFFlexG/D/GD and SSNetACOPF.

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "ConsoleOutput.h"
#include "EditorNetwork.h"
#include "EditorRefresh.h"
#include "FileErrors.h"
#include "InterpreterTables.h"
#include "NetworkArguments.h"
#include "ReplacedFile.h"
#include "RegularFile.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// Stores a network under `name`. A network the name held before is deleted,
// except the editor's own, which belongs to the editor.
void StoreNetwork(const std::string& name, std::unique_ptr<Net> net)
{
    Net*& entry = NetTable[name];
    if (!IsEditorNetwork(entry))
        delete entry;
    entry = net.release();
}

// Reads a supply or demand file into the network unless its name is empty.
// Only a regular file is read: a directory or a device is refused as a file
// that cannot be opened.
void ReadCostFile(Net& net, const std::string& fileName, bool (Net::*reader)(std::istream&))
{
    if (fileName.empty())
        return;
    std::ifstream in;
    if (!OpenRegularFile(fileName, in))
        RaiseFileError("Could not open file for reading", fileName, ReadFailureReason(fileName));
    (net.*reader)(in);
}

// SSNetPrint and SSNetPrintFlows: the network's text into the file named by
// a String second argument, or into the console. print writes the text and
// returns why it would not (empty when it did), which is raised with nothing
// written. A file that does not take the whole text (a full disk) is an
// error naming it and the system's reason, and keeps what it held.
template <class Print>
Data* PrintNetwork(std::vector<Data*>& arguments, std::vector<Data*>& results,
                   const char* builtin, const char* countMessage, const char* typeMessage,
                   Print print)
{
    results.clear();
    Net& net = LeadingNetworkArgument(arguments, countMessage, typeMessage);
    const bool toFile = arguments.size() == 2 && IsString(arguments[1]);
    std::ostringstream text;
    const std::string refusal = print(net, toFile ? text : std::cout);
    if (!refusal.empty())
        RaiseDataError(refusal);
    if (toFile) {
        const std::string& file = TextOf(arguments[1]);
        FileWriteFailure failure;
        if (!ReplaceFile(file, text.str(), &failure))
            RaiseWriteFailure(builtin, file, failure);
    }
    return Deliver(results, NewReal(0.0, ""));
}

// SSNetED and the DC optimisations: run the entry point (which reports that
// the numerical library is needed) and return its result.
Data* RunOptimisation(std::vector<Data*>& arguments, std::vector<Data*>& results,
                      const char* message, double (Net::*optimisation)())
{
    results.clear();
    Net& net = SoleNetworkArgument(arguments, message);
    const double value = (net.*optimisation)();
    Deliver(results, NewReal(value, ""));
    RefreshEditor(EditorRefreshDepth::LabelsAndCanvas);
    return results.front();
}

} // namespace

// SSNet(name, raw file, supply file, demand file): loads a network from a
// PTI23 raw case and stores it under the name, then reads the supply and
// demand cost files unless their names are empty. A raw file that cannot be
// opened or parsed fails with the model's message and stores nothing, so
// the name keeps what it held. A cost file that cannot be opened fails after
// the network is stored. Result: Real 0.
Data* Builtin_SSNet(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    RequireArguments(arguments, {StringType, StringType, StringType, StringType}, "Incorrect SSNet() argument");

    const std::string& name = TextOf(arguments[0]);
    const std::string& rawFile = TextOf(arguments[1]);
    auto built = std::make_unique<Net>(rawFile);
    if (!built->Valid) {
        const std::string reason = ReadFailureReason(rawFile);
        if (!reason.empty())
            RaiseFileError(built->ErrorMessage, rawFile, reason);
        RaiseDataError(built->ErrorMessage);
    }
    Net& net = *built;
    StoreNetwork(name, std::move(built));

    ReadCostFile(net, TextOf(arguments[2]), &Net::ReadSupply);
    ReadCostFile(net, TextOf(arguments[3]), &Net::ReadDemand);
    return Deliver(results, NewReal(0.0, ""));
}

// SSNetNRPF(name [, [P tolerance, Q tolerance, iteration limit]]): the
// Newton-Raphson power flow. A 1 x 3 options matrix sets the network's
// tolerances (per unit, positive and finite) and iteration limit (at least 1,
// truncated) for this and later solutions; a refused matrix changes none of
// them, and a second argument of another type is ignored. The editor's
// network is solved only when the editor's Run would solve it. Result: the
// solver's 1 x 4 matrix (flag, max P mismatch, max Q mismatch, iterations).
Data* Builtin_SSNetNRPF(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    Net& net = LeadingNetworkArgument(arguments, "Incorrect number of SSNet() arguments",
                                      "Incorrect SSNetNRPF() arguments");
    if (arguments.size() == 2 && IsMatrix(arguments[1])) {
        const TNT::Matrix<double>& options = MatrixOf(arguments[1]);
        if (options.num_rows() != 1 || options.num_cols() != 3)
            RaiseDataError("Incorrect SSNetNRPF() arguments");
        // A tolerance of 0 or less is never met, and NaN stops the run at once.
        for (const double tolerance : {options(1, 1), options(1, 2)})
            if (!(tolerance > 0) || !std::isfinite(tolerance))
                RaiseDataError("Incorrect SSNetNRPF() arguments");
        // No iteration would leave the flag of a network that already met them.
        if (!(options(1, 3) >= 1))
            RaiseDataError("Incorrect SSNetNRPF() arguments");
        net.NRMaxPMis = options(1, 1);
        net.NRMaxQMis = options(1, 2);
        net.NRMaxIter = TruncateToInt(options(1, 3));
    }
    RequireEditorWouldRun(net);
    Deliver(results, NewMatrix(net.NewtonRaphson(), ""));
    RefreshEditor(EditorRefreshDepth::LabelsCanvasAndEvents);
    return results.front();
}

// SSNetPrint(name [, file]): the network as a PTI23 raw case, into the file
// (created or truncated) or the console. A record its reader would refuse
// (Net::PrintRaw) raises the reader's text, and nothing is written. Result:
// Real 0.
Data* Builtin_SSNetPrint(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return PrintNetwork(arguments, results, "SSNetPrint", "Wrong number or type of arguments to SSNetPrint()",
                        "Incorrect SSNetPrint() argument type", [](Net& net, std::ostream& out) {
                            std::string refusal;
                            net.PrintRaw(out, &refusal);
                            return refusal;
                        });
}

// SSNetPrintFlows(name [, file]): the "Solution Output" report, into the
// file or the console. Result: Real 0.
Data* Builtin_SSNetPrintFlows(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return PrintNetwork(arguments, results, "SSNetPrintFlows",
                        "Wrong number or type of arguments to SSNetPrintFlows()",
                        "Incorrect SSNetPrintFlows() argument type", [](Net& net, std::ostream& out) {
                            net.PrintFlows(out);
                            return std::string();
                        });
}

// SSNetCost(name): the production cost of the generators' present outputs.
Data* Builtin_SSNetCost(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    Net& net = SoleNetworkArgument(arguments, "Wrong SSNetCost() arguments");
    return Deliver(results, NewReal(net.ProdCost(), ""));
}

// SSNetED(name): economic dispatch entry point; Real 0. Its argument message
// is the one of SSNetDCOPFFlexGD.
Data* Builtin_SSNetED(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return RunOptimisation(arguments, results, "Wrong SSNetDCOPFFlexGD() arguments", &Net::ED);
}

// SSNetDCOPFFlexG(name): DC optimal power flow with flexible generation; Real 0.
Data* Builtin_SSNetDCOPFFlexG(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return RunOptimisation(arguments, results, "Wrong SSNetDCOPFFlexG() arguments",
                           &Net::DCOPFFlexG);
}

// SSNetDCOPFFlexD(name): DC optimal power flow with flexible demand; Real 0.
Data* Builtin_SSNetDCOPFFlexD(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return RunOptimisation(arguments, results, "Wrong SSNetDCOPFFlexD() arguments",
                           &Net::DCOPFFlexD);
}

// SSNetDCOPFFlexGD(name): DC optimal power flow with flexible generation and
// demand; Real 0.
Data* Builtin_SSNetDCOPFFlexGD(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    return RunOptimisation(arguments, results, "Wrong SSNetDCOPFFlexGD() arguments",
                           &Net::DCOPFFlexGD);
}

// SSNetACOPF(anything): reports that the numerical library is needed; Real 0.
Data* Builtin_SSNetACOPF(std::vector<Data*>&, std::vector<Data*>& results)
{
    results.clear();
    ConsoleOut("IMSL library needed for SSNetACOPF()\n", std::cout);
    return Deliver(results, NewReal(0.0, ""));
}
