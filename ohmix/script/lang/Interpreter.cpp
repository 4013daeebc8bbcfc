#include "Interpreter.h"
#include "DataFactory.h"
#include "EditorNetwork.h"
#include "FileErrors.h"
#include "InterpreterTables.h"
#include "Node.h"
#include "ParserActions.h"
#include "Scanner.h"
#include "ScriptParser.h"
#include "ScriptReader.h"
#include "TokenCodes.h"

#include <cstdlib>
#include <new>

namespace {

ohmix_scan ConsoleScanner;
ScriptParser ConsoleParser;

// The text from `start` on holds only white space.
bool IsBlank(const std::string& text, std::size_t start)
{
    return text.find_first_not_of(" \t\r\n\f\v", start) == std::string::npos;
}

void EnterKeywords()
{
    static const std::pair<const char*, int> keywords[] = {
        {">=", TokenGreaterEqual}, {"<=", TokenLessEqual}, {"==", TokenEqual}, {"!=", TokenNotEqual},
        {"&&", TokenAnd}, {"||", TokenOr}, {"while", TokenWhile}, {"if", TokenIf}, {"else", TokenElse},
        {"for", TokenFor}, {"return", TokenReturn}, {"local", TokenLocal}, {"function", TokenFunction},
        {"quit", TokenQuit}, {"exit", TokenQuit},
    };
    for (const auto& k : keywords)
        KeywordTable.emplace(k.first, k.second);
}

void EnterConstants()
{
    static const std::pair<const char*, double> constants[] = {
        {"M_E", 2.718281828459045},        {"M_LOG2E", 1.4426950408889634}, {"M_LOG10E", 0.4342944819032518},
        {"M_LN2", 0.6931471805599453},     {"M_LN10", 2.302585092994046},   {"M_PI", 3.141592653589793},
        {"M_PI_2", 1.5707963267948966},    {"M_PI_4", 0.7853981633974483},  {"M_1_PI", 0.3183098861837907},
        {"M_2_PI", 0.6366197723675814},    {"M_2_SQRTPI", 1.1283791670955126},
        {"M_SQRT2", 1.4142135623730951},   {"M_SQRT1_2", 0.7071067811865476}, {"RAND_MAX", 32767},
    };
    for (const auto& c : constants)
        ConstantTable.emplace(c.first, NewReal(c.second, c.first));
}

// Runs one command as RunConsoleCommand does; a runner's command names the
// script line it starts at (firstLine), a console command 0.
void RunCommand(std::string command, long firstLine)
{
    ConsoleScanner.load(std::move(command), firstLine);
    try {
        ConsoleParser.parse(&ConsoleScanner);
    } catch (const QuitRequest&) {
        // The quit handler has run; the rest of the command is not read.
    } catch (const std::bad_alloc&) {
        ReleaseAbandonedParse();
        ConsoleScanner.error("out of memory");
    }
    ConsoleScanner.reset();
}

// The tables live as long as the process; what they still own is freed at
// its end (a script function's own scope is a call's, never freed here).
void ReleaseInterpreter()
{
    ResetInterpreter();
    ReleaseScriptNetworks();
    for (auto& entry : ConstantTable)
        delete entry.second;
    ConstantTable.clear();
    delete ScopeStack.front();
    ScopeStack.clear();
}

} // namespace

void InitInterpreter()
{
    BuiltinResults.reserve(128);
    InitBuiltins();
    ScopeStack.push_back(new Scope);
    EnterKeywords();
    EnterConstants();
    NoticeLockWaits();
    std::atexit(ReleaseInterpreter);
}

void ResetInterpreter()
{
    for (auto& entry : GlobalScope())
        delete entry.second;
    GlobalScope().clear();
    BuiltinResults.clear();
    // A definition that ended the last command is still listed in AllNodes.
    SweepNodes();
    FreeTemporaries();
    ReleaseDefinitions();
}

void RunConsoleCommand(std::string command)
{
    RunCommand(std::move(command), 0);
}

ScriptLinesEnd RunScriptLines(std::istream& in)
{
    ScriptReader reader(in);
    std::string command;
    long firstLine = 0;
    try {
        for (;;) {
            const std::size_t start = command.size();
            const LineRead read = reader.appendLine(command);
            if (read == LineRead::End)
                return ScriptLinesEnd();
            if (read != LineRead::Line)
                return ScriptLinesEnd{reader.failure(read), read == LineRead::ReadFailed};
            if (start == 0)
                firstLine = reader.lineNumber();
            const bool continued = command.size() > start && command.back() == '\\';
            if (continued)
                command.pop_back();
            if (IsBlank(command, start)) {
                // Inside a continued command the line stays, empty, so that
                // the command's lines are the script's.
                command.resize(start);
                if (start != 0)
                    command += '\n';
                continue;
            }
            command += '\n';
            if (!continued) {
                RunCommand(std::move(command), firstLine);
                command.clear();
            }
        }
    } catch (const std::bad_alloc&) {
        return ScriptLinesEnd{reader.failure(LineRead::OutOfMemory), false};
    }
}
