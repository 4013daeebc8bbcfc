/*
 * Carries out the work the grammar's actions hand over: running each top-level statement,
 * releasing what it made, building matrix literals row by row, keeping and releasing function
 * definitions, and quitting. ReleaseStatement is the shared release step: it sweeps unmarked
 * nodes, clears BuiltinResults and frees temporaries, but holds back the read-ahead token's value.
 * Definitions survive sweeps because KeepDefinition marks their trees 0. Before a release at quit
 * or after an unwound parse, DropUnfinishedDefinitions removes FunctionTable entries whose mark is
 * still nonzero, so no entry is left pointing at freed nodes.
 */
#include "ParserActions.h"
#include "ConsoleOutput.h"
#include "ConstantFolding.h"
#include "DataFactory.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "Node.h"
#include "Scanner.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <unordered_set>
#include <vector>

namespace {

std::function<void()> QuitHandler;
std::vector<Node*> KeptDefinitions;

// Releases the statement's nodes and temporaries, all but `keep`, and the
// result list that may point at them.
void ReleaseStatement(Data* keep)
{
    SweepNodes();
    BuiltinResults.clear();
    // The read-ahead value is taken out of the queue before FreeTemporaries and pushed back after,
    // so it outlives the statement; a keep that is not queued is left untouched.
    auto kept = keep ? std::find(TemporaryValues.begin(), TemporaryValues.end(), keep) : TemporaryValues.end();
    const bool requeue = kept != TemporaryValues.end();
    if (requeue)
        TemporaryValues.erase(kept);
    FreeTemporaries();
    if (requeue)
        TemporaryValues.push_back(keep);
}

void WritePrompt(bool toErrorStream)
{
    // The prompt is written only when reading at the top level, never inside an include.
    if (IncludeDepth != 0)
        return;
    if (toErrorStream)
        ConsoleErr(ConsolePrompt, std::cerr);
    else
        ConsoleOut(ConsolePrompt, std::cout);
}

// Reports a row that could not be added and keeps the literal's first
// failure for its evaluation.
void ReportRowError(Node* literal, ohmix_scan& scanner, const std::string& message)
{
    scanner.error(message + ":\n" + CurrentLine);
    // literalRows is created here when absent, and only the first failure's message is stored;
    // later row errors are reported but not kept.
    if (!literal->literalRows)
        literal->literalRows = std::make_unique<Node::LiteralRows>();
    if (literal->literalRows->failure.empty())
        literal->literalRows->failure = message;
}

} // namespace

StatementOutcome RunStatement(Node* statement, ohmix_scan& scanner, Data* keep)
{
    // Errors are reported and never rethrown; every case except out of memory reaches the same
    // release, prompt and statement end below.
    try {
        statement->eval();
    } catch (const DataError& e) {
        scanner.error(e.message + ": " + CurrentLine);
    } catch (const std::bad_alloc&) {
        // The statement's values go first, so that the message can be written.
        ReleaseStatement(keep);
        scanner.error("out of memory");
        return StatementOutcome::Recover;
    } catch (const ReturnException&) {
        scanner.error("ReturnException caught:\n" + CurrentLine);
    } catch (...) {
        scanner.error("Unknown exception:\n" + CurrentLine);
    }
    ReleaseStatement(keep);
    WritePrompt(false);
    scanner.statementEnded();
    return StatementOutcome::Done;
}

void RecoverAtStart(Data* keep)
{
    ReleaseStatement(keep);
    WritePrompt(true);
}

Node* BeginMatrixLiteral(Node* row, ohmix_scan& scanner)
{
    Node* literal = NewNode(NodeMatrixLiteral);
    AddMatrixRow(literal, row, scanner);
    return literal;
}

void AddMatrixRow(Node* literal, Node* row, ohmix_scan& scanner)
{
    try {
        literal->appendMatrixRow(row);
    } catch (const DataError& e) {
        ReportRowError(literal, scanner, e.message);
    } catch (const std::bad_alloc&) {
        ReportRowError(literal, scanner, "out of memory");
    }
    ReleaseNewestNode(row);
}

Node* FinishMatrixLiteral(Node* literal, ohmix_scan& scanner)
{
    // Copied, because literalRows is reset below before the message is used.
    std::string failure = literal->literalRows ? literal->literalRows->failure : std::string();
    if (failure.empty()) {
        try {
            literal->finishMatrixLiteral();
            return NewLeaf(TokenConstant, literal->matrixValue);
        } catch (const std::bad_alloc&) {
            failure = "out of memory";
            ReportRowError(literal, scanner, failure);
        }
    }
    literal->literalRows.reset();
    return NewLeaf(NodeFailedLiteral, NewString(failure, ""));
}

Node* EnterFunction(Data* name, Node* outputs, Node* parameters, Node* locals)
{
    Node* definition = NewNode(NodeFunctionDefinition, outputs, parameters, locals);
    // Assignment replaces an earlier definition's entry; that earlier definition stays in
    // KeptDefinitions until ReleaseDefinitions frees it.
    FunctionTable[static_cast<String*>(name)->value] = definition;
    return definition;
}

void KeepDefinition(Node* definition)
{
    definition->mark(0);
    KeptDefinitions.push_back(definition);
}

void ReleaseDefinitions()
{
    // Definitions can share nodes and values, so both are gathered into sets first and each is
    // freed once. A value is skipped only when ConstantTable's entry under its name is that same
    // object, since the table owns it.
    std::unordered_set<Node*> nodes;
    std::unordered_set<Data*> values;
    for (Node* definition : KeptDefinitions)
        for (Node* n : definition->tree())
            if (nodes.insert(n).second)
                for (Data* v : n->values)
                    if (auto c = ConstantTable.find(v->name); c == ConstantTable.end() || c->second != v)
                        values.insert(v);
    for (Node* n : nodes) {
        delete n;
        // These nodes are freed here rather than by SweepNodes, so the live count is lowered by
        // hand.
        --NodeCount;
    }
    for (Data* v : values)
        delete v;
    KeptDefinitions.clear();
    FunctionTable.clear();
}

void AbandonFunction(Node* definition)
{
    // The table is searched by value because only the definition node is known, not its name.
    for (auto it = FunctionTable.begin(); it != FunctionTable.end(); ++it)
        if (it->second == definition) {
            FunctionTable.erase(it);
            return;
        }
}

namespace {

// Definitions still being read are not yet marked as kept; the release frees
// their nodes, and the parses reading them are unwound.
void DropUnfinishedDefinitions()
{
    // A nonzero sweepMark means KeepDefinition has not run, so the coming sweep frees that
    // definition's nodes; its entry goes first.
    for (auto it = FunctionTable.begin(); it != FunctionTable.end();)
        it = it->second->sweepMark != 0 ? FunctionTable.erase(it) : std::next(it);
}

} // namespace

void ReleaseAbandonedParse()
{
    DropUnfinishedDefinitions();
    ReleaseStatement(nullptr);
}

void QuitProgram(Data* keep)
{
    DropUnfinishedDefinitions();
    ReleaseStatement(keep);
    // Without a handler the process ends here; with one, QuitRequest unwinds the parses once the
    // handler returns.
    if (!QuitHandler)
        std::exit(0);
    QuitHandler();
    throw QuitRequest();
}

const char* ParserMessage(const char* message)
{
    if (std::strcmp(message, "syntax error") == 0)
        return "Syntax error";
    if (std::strcmp(message, "memory exhausted") == 0)
        return "Parser stack overflow";
    return message;
}

void SetQuitHandler(std::function<void()> handler) { QuitHandler = std::move(handler); }
