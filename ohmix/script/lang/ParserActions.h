#ifndef OHMIX_PARSER_ACTIONS_H
#define OHMIX_PARSER_ACTIONS_H

#include <string>

#include "Data.h"

class Node;
class ohmix_scan;

// The work the grammar's actions hand off: running statements, releasing
// what they made, reporting their errors, matrix literals, function
// definitions and quitting. `keep` is the value of a token the parser has
// already read ahead (or null); it survives the release.

// How a statement run ended: normally (errors reported included), or out
// of memory, after which the parser enters error recovery.
enum class StatementOutcome { Done, Recover };

// Evaluates a top-level statement, reports what escapes it, releases its
// nodes and temporaries and, outside an include, writes the prompt.
StatementOutcome RunStatement(Node* statement, ohmix_scan& scanner, Data* keep);

// The `program: error` alternative: releases and writes the prompt to the
// error stream.
void RecoverAtStart(Data* keep);

// Starts a matrix literal with its first row / adds a further row. A failing
// row is reported ("<message>:\n<current line>") and its message kept.
Node* BeginMatrixLiteral(Node* row, ohmix_scan& scanner);
void AddMatrixRow(Node* literal, Node* row, ohmix_scan& scanner);
// The complete literal as a constant leaf holding its matrix. A literal
// whose reading failed becomes a leaf that raises the first failure's
// message each time it is evaluated, so no statement runs with a matrix
// that lacks rows.
Node* FinishMatrixLiteral(Node* literal, ohmix_scan& scanner);

// Makes the definition node of a function being read and enters it in
// FunctionTable under `name`, replacing an earlier definition.
Node* EnterFunction(Data* name, Node* outputs, Node* parameters, Node* locals);

// A completed definition: marked so that it survives every sweep, with the
// values its nodes hold, until ReleaseDefinitions.
void KeepDefinition(Node* definition);

// Releases every definition kept so far (also those a later definition of
// the same name replaced) with their nodes and values, and empties
// FunctionTable.
void ReleaseDefinitions();

// Removes a definition abandoned by error recovery from FunctionTable, so
// that no later call reaches its released nodes.
void AbandonFunction(Node* definition);

// After a parse unwound by an exception: drops any definition still being
// read and releases every node and temporary.
void ReleaseAbandonedParse();

// `quit` / `exit`: drops any definition still being read, releases, then
// runs the quit handler; when it returns, unwinds every parse in progress
// (QuitRequest).
[[noreturn]] void QuitProgram(Data* keep);

// Thrown when the quit handler returns; caught by RunConsoleCommand.
struct QuitRequest {};

// Maps the generated parser's message texts to the interpreter's.
const char* ParserMessage(const char* message);

#endif
