// ohmix-run [script]: runs a script through the interpreter exactly as the
// console runs typed lines. Each line is one command; a line ending in a
// backslash continues the command on the next line (as Shift+Return does).
// Blank lines run nothing. Standard output carries only what the script
// writes (no banner, no prompts); error text goes to standard error.
// Exit status: 0 when every command ran, 1 when any reported an error, a
// line could not be read (too long, or out of memory) or standard output
// could not be written, 2 for a usage error or a script file (or standard
// input) that cannot be opened or read (named with the system's reason;
// the lines before a failed read have run). A write past the limit on file
// sizes (ulimit -f) fails as any failed write does, and the script goes on;
// so does a write in place of a file another process holds locked, once
// the wait for it (said on standard error) is over.
// Started with standard input, output or error closed, it holds each such
// descriptor with /dev/null read-only before it opens anything: no file the
// script opens takes its number, and a write to it (printf, a report to
// /dev/stdout) fails with "Bad file descriptor"; a closed standard input
// read for the script cannot be read (status 2).
// Ended by SIGINT, SIGTERM or SIGHUP in the middle of writing a file, it
// first removes the temporary files of that write (not the copy of an old
// text that a write in place cut short leaves).

#include "ConsoleOutput.h"
#include "FileReadBuffer.h"
#include "FileWriteFailure.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "StandardDescriptors.h"
#include "UnnamedFile.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <istream>
#include <string>

#include <unistd.h>

namespace {

const char Usage[] =
    "usage: ohmix-run [script]\n"
    "Runs an OHMIX script file, or standard input when no file is named, line by\n"
    "line as the console runs typed commands; a line ending in a backslash goes\n"
    "on in the next line. Standard output carries what the script writes,\n"
    "standard error its error messages.\n"
    "Exit status: 0 when every command ran, 1 when a command raised a script\n"
    "error, a line could not be read (too long, or out of memory) or standard\n"
    "output could not be written, 2 for a usage error or a script that cannot\n"
    "be opened or read.\n";

// 1 when a command raised a script error or standard output lost text (a
// full disk behind a redirection), else 0.
int ExitStatus()
{
    if (!std::cout.flush()) {
        std::cerr << "ohmix-run: write error on standard output\n";
        return 1;
    }
    return ConsoleErrorCount() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Before any file is opened, so none takes the number of a closed
    // standard stream.
    const StandardDescriptorsHeld held = HoldClosedStandardDescriptors();
    if (held.error != 0) {
        std::cerr << "ohmix-run: cannot open /dev/null: " << SystemReason(held.error) << "\n";
        return 2;
    }
    // Past the limit on file sizes a write then fails with EFBIG, which the
    // writer reports and cleans up after, instead of SIGXFSZ ending the
    // program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << Usage;
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::cerr << Usage;
        return 2;
    }
    // A closed standard input is read as what it is, not as /dev/null.
    FileReadBuffer file(held.closed[STDIN_FILENO] ? -1 : STDIN_FILENO);
    if (argc == 2) {
        if (!file.open(argv[1])) {
            std::cerr << "ohmix-run: cannot open " << argv[1] << ": " << file.openFailure() << "\n";
            return 2;
        }
    }
    RemoveTemporariesOnInterrupt();
    InitInterpreter();
    ConsolePrompt.clear();
    // As the console window does: the editor's network name, with no network.
    NetTable["enet"] = nullptr;
    SetQuitHandler([] { std::exit(ExitStatus()); });
    std::istream script(&file);
    const ScriptLinesEnd end = RunScriptLines(script);
    if (!end.failure.empty())
        std::cerr << "ohmix-run: cannot read " << (argc == 2 ? argv[1] : "standard input") << ", " << end.failure
                  << "\n";
    const int status = ExitStatus();
    if (end.inputFailed)
        return 2;
    return end.failure.empty() ? status : 1;
}
