/*
 * Helpers that turn script arguments into networks, bus indices and result rows. NetworkNamed is
 * the single lookup. It builds the editor's network from the drawing before checking the entry,
 * then raises for a missing, null or invalid network. The argument helpers check count and type
 * first and then hand the name to it.
 */
#include "NetworkArguments.h"

#include <climits>

#include "BuiltinSupport.h"
#include "DataFactory.h"
#include "EditorRefresh.h"
#include "InterpreterTables.h"
#include "NumericConversion.h"

Net& NetworkNamed(const std::string& name)
{
    // find, not operator[], so an unknown name adds no entry to NetTable.
    const auto entry = NetTable.find(name);
    // The editor's network is judged as the drawing stands.
    if (entry != NetTable.end())
        BuildEditorNetworkBeforeStudy(entry->second);
    if (entry == NetTable.end() || entry->second == nullptr)
        RaiseDataError("No such SSNet");
    // A network its build refused (the editor's) is studied by no built-in.
    if (!entry->second->Valid)
        RaiseDataError(entry->second->ErrorMessage.empty() ? "No such SSNet"
                                                           : entry->second->ErrorMessage);
    return *entry->second;
}

Net& SoleNetworkArgument(const std::vector<Data*>& arguments, const char* message)
{
    RequireArguments(arguments, {StringType}, message);
    return NetworkNamed(TextOf(arguments[0]));
}

Net& LeadingNetworkArgument(const std::vector<Data*>& arguments, const char* countMessage,
                            const char* typeMessage)
{
    // The same message is raised for too few and for too many arguments.
    RequireArgumentCount(arguments, 1, 2, countMessage, countMessage);
    if (!IsString(arguments[0]))
        RaiseDataError(typeMessage);
    return NetworkNamed(TextOf(arguments[0]));
}

int TruncateToInt(double value)
{
    const long long truncated = TruncateSaturated(value);
    // Clamps after truncation, for example 3e9 gives INT_MAX and -3e9 gives INT_MIN.
    if (truncated > INT_MAX)
        return INT_MAX;
    if (truncated < INT_MIN)
        return INT_MIN;
    return static_cast<int>(truncated);
}

int BusIndexOf(const Net& net, double busNumber)
{
    return net.FindBusIndex(TruncateToInt(busNumber));
}

TNT::Matrix<double> BusNumberRow(const Net& net, const std::vector<int>& indices)
{
    TNT::Matrix<double> row(1, static_cast<int>(indices.size()), 0.0);
    for (std::size_t k = 0; k < indices.size(); ++k)
        row[0][k] = net.Buses[indices[k]]->GetNumber();
    return row;
}

std::vector<int> IndexRange(int first, int count)
{
    std::vector<int> indices;
    // A count of 0 or less runs no iteration and gives an empty list.
    for (int k = 0; k < count; ++k)
        indices.push_back(first + k);
    return indices;
}

Data* DeliverAll(std::vector<Data*>& results, std::initializer_list<Data*> values)
{
    for (Data* value : values)
        results.push_back(value);
    // This is the first of values only when results was empty before the call.
    return results.front();
}
