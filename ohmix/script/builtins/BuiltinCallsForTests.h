// Calls a built-in from a test with an argument list written in place.
#pragma once

#include <string>
#include <vector>

#include "Builtins.h"
#include "DataError.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "Net.h"

// One argument: a text (String), a number (Real) or a matrix.
struct Argument {
    Argument(const char* text) : value(NewString(text, "")) {}
    Argument(const std::string& text) : value(NewString(text, "")) {}
    Argument(double number) : value(NewReal(number, "")) {}
    Argument(const TNT::Matrix<double>& matrix) : value(NewMatrix(matrix, "")) {}
    Data* value;
};

// The built-in's first result; the others are left in BuiltinResults.
inline Data* Call(BuiltinFunction builtin, const std::vector<Argument>& list)
{
    std::vector<Data*> arguments;
    for (const Argument& argument : list)
        arguments.push_back(argument.value);
    return builtin(arguments, BuiltinResults);
}

// The message of the DataError the call raises, or empty when it raises none.
inline std::string RefusalOf(BuiltinFunction builtin, const std::vector<Argument>& list)
{
    try {
        Call(builtin, list);
    } catch (const DataError& error) {
        return error.message;
    }
    return "";
}

// Frees every network a test left in NetTable, the results and the temporaries.
inline void ClearNetworks()
{
    for (auto& entry : NetTable)
        delete entry.second;
    NetTable.clear();
    BuiltinResults.clear();
    FreeTemporaries();
}
