// ohmix-run [script]: runs a script through the interpreter exactly as the
// console runs typed lines. Each line is one command; a line ending in a
// backslash continues the command on the next line (as Shift+Return does).
// Blank lines run nothing. Standard output carries only what the script
// writes (no banner, no prompts); error text goes to standard error.
// Exit status: 0 when every command ran, 1 when any reported an error or
// standard output could not be written, 2 for a usage error or a script file
// that cannot be read.

#include "ConsoleOutput.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "ScriptFile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

const char Usage[] =
    "usage: ohmix-run [script]\n"
    "Runs an OHMIX script file, or standard input when no file is named, line by\n"
    "line as the console runs typed commands; a line ending in a backslash goes\n"
    "on in the next line. Standard output carries what the script writes,\n"
    "standard error its error messages.\n"
    "Exit status: 0 when every command ran, 1 when a command raised a script\n"
    "error or standard output could not be written, 2 for a usage error or a\n"
    "script file that cannot be read.\n";

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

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

void Run(std::istream& in)
{
    std::string command;
    std::string line;
    while (std::getline(in, line)) {
        const bool continued = !line.empty() && line.back() == '\\';
        if (continued)
            line.pop_back();
        if (IsBlank(line))
            continue;
        command += line + "\n";
        if (!continued) {
            RunConsoleCommand(command);
            command.clear();
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << Usage;
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::cerr << Usage;
        return 2;
    }
    std::ifstream file;
    if (argc == 2) {
        if (!OpenScriptFile(argv[1], file)) {
            std::cerr << "ohmix-run: cannot open " << argv[1] << "\n";
            return 2;
        }
    }
    InitInterpreter();
    ConsolePrompt.clear();
    // As the console window does: the editor's network name, with no network.
    NetTable["enet"] = nullptr;
    SetQuitHandler([] { std::exit(ExitStatus()); });
    Run(argc == 2 ? static_cast<std::istream&>(file) : std::cin);
    return ExitStatus();
}
