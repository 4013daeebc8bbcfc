// fopen and fclose: the files fprintf writes, kept in FileTable by the name
// the script gave.

#include "Builtins.h"
#include "BuiltinSupport.h"
#include "FileErrors.h"
#include "InterpreterTables.h"

#include <cerrno>
#include <cstdio>
#include <string>

// fopen(name, mode): opens the file with the C library in the mode given
// and enters it under `name`. Returns 1. A failure names the file and the
// system's reason.
Data* Builtin_fopen(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    RequireArguments(arguments, {StringType, StringType}, "Incorrect fopen() arguments");
    const std::string& name = TextOf(arguments[0]);
    if (FileTable.count(name) != 0)
        RaiseDataError("File already opened");
    errno = 0;
    std::FILE* file = std::fopen(name.c_str(), TextOf(arguments[1]).c_str());
    if (file == nullptr)
        RaiseFileError("fopen() failed", name, SystemReason(errno));
    FileTable[name] = file;
    return Deliver(results, NewReal(1.0, ""));
}

// fclose(name): closes the file opened under `name` and forgets it; returns
// 1, or 0 when no file of that name is open. A close that fails (the last
// buffered text cannot be written) is an error naming the file; the name is
// forgotten all the same, as the C library has let the file go.
Data* Builtin_fclose(std::vector<Data*>& arguments, std::vector<Data*>& results)
{
    results.clear();
    RequireArguments(arguments, {StringType}, "Incorrect fclose() number of arguments", "Incorrect fclose() argument");
    auto entry = FileTable.find(TextOf(arguments[0]));
    if (entry == FileTable.end())
        return Deliver(results, NewReal(0.0, ""));
    const std::string name = entry->first;
    errno = 0;
    const bool closed = std::fclose(entry->second) == 0;
    const int reason = errno;
    FileTable.erase(entry);
    if (!closed)
        RaiseWriteError("fclose", name, reason);
    return Deliver(results, NewReal(1.0, ""));
}
