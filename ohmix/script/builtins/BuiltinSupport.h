#ifndef OHMIX_BUILTIN_SUPPORT_H
#define OHMIX_BUILTIN_SUPPORT_H

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "Data.h"
#include "DataFactory.h"

// Small helpers shared by the general built-ins: type tests on the tags,
// access to the typed values, and the handler's last step.

inline bool IsReal(const Data* d) { return d->type == RealType; }
inline bool IsMatrix(const Data* d) { return d->type == MatrixType; }
inline bool IsString(const Data* d) { return d->type == StringType; }

// The typed contents of a value whose tag has been checked.
inline double RealOf(const Data* d) { return static_cast<const Real*>(d)->value; }
inline const TNT::Matrix<double>& MatrixOf(const Data* d) { return static_cast<const Matrix*>(d)->value; }
inline const std::string& TextOf(const Data* d) { return static_cast<const String*>(d)->value; }

// The handler's last step: pushes the result and returns the first entry of
// the result list (the convention every built-in follows).
inline Data* Deliver(std::vector<Data*>& results, Data* value)
{
    results.push_back(value);
    return results.front();
}

// A built-in's argument check: raises countMessage unless there are as many
// arguments as kinds, then typeMessage unless each argument has its kind.
inline void RequireArguments(const std::vector<Data*>& arguments, std::initializer_list<DataType> kinds,
                             const char* countMessage, const char* typeMessage)
{
    if (arguments.size() != kinds.size())
        RaiseDataError(countMessage);
    std::size_t position = 0;
    for (const DataType kind : kinds)
        if (arguments[position++]->type != kind)
            RaiseDataError(typeMessage);
}

// The same with one message for any other argument list.
inline void RequireArguments(const std::vector<Data*>& arguments, std::initializer_list<DataType> kinds,
                             const char* message)
{
    RequireArguments(arguments, kinds, message, message);
}

// A built-in's argument count: raises fewMessage below least, manyMessage
// above most.
inline void RequireArgumentCount(const std::vector<Data*>& arguments, std::size_t least, std::size_t most,
                                 const char* fewMessage, const char* manyMessage)
{
    if (arguments.size() < least)
        RaiseDataError(fewMessage);
    if (arguments.size() > most)
        RaiseDataError(manyMessage);
}

// The one argument of a built-in that takes exactly one Matrix; raises
// `message` for any other argument list.
inline const TNT::Matrix<double>& SingleMatrixArgument(const std::vector<Data*>& arguments,
                                                       const char* message)
{
    RequireArguments(arguments, {MatrixType}, message);
    return MatrixOf(arguments[0]);
}

#endif
