#ifndef OHMIX_INTERPRETER_H
#define OHMIX_INTERPRETER_H

#include <functional>
#include <istream>
#include <string>

// Public face of the script interpreter, used by the console window and the
// headless driver. Everything runs on the caller's thread.

// Starts the language: fills the built-in table (57 names), the keywords and
// the named constants, and opens the global variable scope; the process's
// exit frees them with the variables, functions and script networks left.
// A write that waits for a file another process holds locked says so on
// the console's error stream (NoticeLockWaits). Call once, before the first
// command; it writes nothing (the console writes the banner and the first
// prompt itself).
void InitInterpreter();

// Runs one complete console command (the lines entered so far, each ending
// in "\n"): the text becomes the console scanner's input and the console
// parser runs over it. Each top-level statement runs as soon as it is parsed;
// output, error messages and the prompt after each statement are written
// through ConsoleOut / ConsoleErr. Returns when the text is used up, after
// `$`, after an unrecoverable syntax error, or after `quit` / `exit` once the
// quit handler has returned. Running out of memory while the command is
// scanned or parsed is reported as an error and ends the command.
void RunConsoleCommand(std::string command);

// How RunScriptLines ended: `failure` is empty when the input was read to
// its end, else why a line could not be read ("line <n>: <reason>");
// `inputFailed` tells that the input itself failed (the system's reason)
// rather than a line being too long or memory running out.
struct ScriptLinesEnd {
    std::string failure;
    bool inputFailed = false;
};

// Runs a script's lines as commands, as the batch runner does: each line is
// one command, a line ending in a backslash goes on in the next line, blank
// lines run nothing. Messages give the line of the input, as those of an
// included file give its own. Reading stops at a line that cannot be read;
// that line and a command it continues do not run, the commands before it
// have.
ScriptLinesEnd RunScriptLines(std::istream& in);

// Forgets every global variable and script function: the interpreter as
// InitInterpreter left it. For a host that runs unrelated inputs one after
// another in one process.
void ResetInterpreter();

// What `quit` and `exit` do once the pending nodes and temporaries are
// released. Without a handler the process ends with exit code 0. When the
// handler returns, the command being run stops reading at once.
void SetQuitHandler(std::function<void()> handler);

// The prompt written after each top-level statement: "ohmix> ".
extern std::string ConsolePrompt;

#endif
