// The listings lsVars, lsFuncs, lsConsts and lsMem: each builds its whole
// text in ListingText and shows it on the console in one piece. Their
// arguments are ignored.

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "ConsoleOutput.h"
#include "InterpreterTables.h"
#include "Node.h"

#include <iostream>

namespace {

// Starts a listing with an empty ListingText.
std::stringstream& StartListing()
{
    ListingText.str(std::string());
    ListingText.clear();
    return ListingText;
}

// Shows the listing and delivers its count.
Data* FinishListing(std::vector<Data*>& results, double count)
{
    ConsoleOut(ListingText.str(), std::cout);
    return Deliver(results, NewReal(count, ""));
}

} // namespace

// Every variable of every scope level, the global scope (level 0) first:
//   \t[name,\t<address>]\t\t[name,\t<value>]        (a Real or a String)
//   \t[name,\t<address>]\t\t[name,\t<rows>x<cols> matrix]
Data* Builtin_lsVars(std::vector<Data*>&, std::vector<Data*>& results)
{
    results.clear();
    std::stringstream& text = StartListing();
    int count = 0;
    for (std::size_t level = 0; level < ScopeStack.size(); ++level) {
        text << "stack level: " << level << "\n";
        for (const auto& [name, value] : *ScopeStack[level]) {
            ++count;
            text << "\t[" << name << ",\t" << static_cast<const void*>(value) << "]\t";
            text << "\t[" << name << ",\t";
            if (IsMatrix(value))
                text << MatrixOf(value).num_rows() << "x" << MatrixOf(value).num_cols() << " matrix]\n";
            else
                text << *value << "]\n";
        }
    }
    return FinishListing(results, count);
}

// Every script function with the address of its definition.
Data* Builtin_lsFuncs(std::vector<Data*>&, std::vector<Data*>& results)
{
    results.clear();
    std::stringstream& text = StartListing();
    for (const auto& [name, definition] : FunctionTable)
        text << "[" << name << ",\t" << static_cast<const void*>(definition) << "]\t\n";
    return FinishListing(results, static_cast<double>(FunctionTable.size()));
}

// Every named constant with its value.
Data* Builtin_lsConsts(std::vector<Data*>&, std::vector<Data*>& results)
{
    results.clear();
    std::stringstream& text = StartListing();
    for (const auto& [name, value] : ConstantTable)
        text << "[" << name << ",\t" << *value << "]\n";
    return FinishListing(results, static_cast<double>(ConstantTable.size()));
}

// The live parse-tree nodes and values; returns their sum.
Data* Builtin_lsMem(std::vector<Data*>&, std::vector<Data*>& results)
{
    results.clear();
    std::stringstream& text = StartListing();
    text << "Number of allocated Node objects: " << NodeCount << "\n";
    text << "Number of allocated Data objects: " << DataCount << "\n";
    return FinishListing(results, NodeCount + DataCount);
}
