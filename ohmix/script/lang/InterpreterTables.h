#ifndef OHMIX_INTERPRETER_TABLES_H
#define OHMIX_INTERPRETER_TABLES_H

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Data.h"

// Process-wide state of the interpreter. The scanner resolves identifiers
// through these tables; built-ins read and write them through this header.

class Net;   // the network model (ohmix/model/)
class Node;  // a parse-tree node (Node.h)

// A built-in handler: takes the evaluated arguments in call order and the
// result list (BuiltinResults); clears the results, checks the arguments
// (throwing DataError on a mismatch), pushes its unnamed results in order and
// returns the first.
using BuiltinFunction = Data* (*)(std::vector<Data*>& arguments, std::vector<Data*>& results);

// A variable scope: name to stored value. No entry of the global scope is
// removed while a statement runs: its variable nodes hold pointers to the
// entries (VariableSlot, Variables.h).
using Scope = std::map<std::string, Data*>;

// Start-up constants; named, so never queued or freed. Not reachable from
// scripts. ZeroReal is the value of every statement and of a bare `return`.
extern String* NilString;   // "nill_", empty text
extern Real* OneReal;       // "one_", 1.0
extern Real* ZeroReal;      // "zero_", 0.0
extern Matrix* OneMatrix;   // "one_", [1]
extern Matrix* ZeroMatrix;  // "zero_", [0]

// Networks by name. The network built-ins create and delete them, except the
// editor's own network under "enet" (EditorNetwork.h).
extern std::map<std::string, Net*> NetTable;
// Keyword text to token code.
extern std::map<std::string, int> KeywordTable;
// Named constants (M_PI ...), each the table's own named Real.
extern std::map<std::string, Data*> ConstantTable;
// Script functions by name: their definition nodes (type 271).
extern std::map<std::string, Node*> FunctionTable;
// Files opened by fopen, by name.
extern std::map<std::string, std::FILE*> FileTable;
// Variable scopes: the global scope first, one more per script-function call
// in progress; the last is the current scope. Owned by the interpreter.
extern std::vector<Scope*> ScopeStack;
// Built-in functions by name.
extern std::map<std::string, BuiltinFunction> BuiltinTable;
// The result list of every built-in call; also carries a script function's
// outputs to a multiple assignment. Cleared after each top-level statement.
extern std::vector<Data*> BuiltinResults;
// Text of the line after the last line break the scanner read.
extern std::string CurrentLine;
// Text built by the listing built-ins before it is written to the console.
extern std::stringstream ListingText;

// Fills BuiltinTable with the 57 built-ins in their registration order.
void InitBuiltins();

// The global scope (ScopeStack's first entry) and the current one (its last).
Scope& GlobalScope();
Scope& CurrentScope();

#endif
