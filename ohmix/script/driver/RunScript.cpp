// ohmix-run [file]: runs a script through the interpreter exactly as the
// console runs typed lines. Each line is one command; a line ending in a
// backslash continues the command on the next line (as Shift+Return does).
// Blank lines run nothing. Normal console text goes to standard output,
// error text to standard error; no banner is written.

#include "Interpreter.h"
#include "InterpreterTables.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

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
    if (argc > 2) {
        std::cerr << "usage: ohmix-run [script]\n";
        return 2;
    }
    InitInterpreter();
    // As the console window does: the editor's network name, with no network.
    NetTable["enet"] = nullptr;
    SetQuitHandler([] {
        std::cout.flush();
        std::exit(0);
    });
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "ohmix-run: cannot open " << argv[1] << "\n";
            return 2;
        }
        Run(file);
    } else {
        Run(std::cin);
    }
    return 0;
}
