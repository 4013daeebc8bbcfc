#include "InterpreterTables.h"
#include "DataFactory.h"

// Defined in the order they must come into being; the start-up constants
// carry names, so they are never queued in TemporaryValues.
String* NilString = NewString("", "nill_");
Real* OneReal = NewReal(1.0, "one_");
Real* ZeroReal = NewReal(0.0, "zero_");
Matrix* OneMatrix = NewMatrix(TNT::Matrix<double>(1, 1, 1.0), "one_");
Matrix* ZeroMatrix = NewMatrix(TNT::Matrix<double>(1, 1, 0.0), "zero_");

std::map<std::string, Net*> NetTable;
std::map<std::string, int> KeywordTable;
std::map<std::string, Data*> ConstantTable;
std::map<std::string, Node*> FunctionTable;
std::map<std::string, std::FILE*> FileTable;
std::vector<Scope*> ScopeStack;
std::map<std::string, BuiltinFunction> BuiltinTable;
std::vector<Data*> BuiltinResults;
std::string CurrentLine;
std::string ConsolePrompt = "ohmix> ";
std::stringstream ListingText;

Scope& GlobalScope() { return *ScopeStack.front(); }

Scope& CurrentScope() { return *ScopeStack.back(); }
