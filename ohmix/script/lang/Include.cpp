#include "Include.h"
#include "ConsoleOutput.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "Node.h"
#include "ScriptParser.h"
#include "Scanner.h"
#include "ScriptFile.h"

#include <fstream>
#include <iostream>

namespace {

// Deep enough for any real script; a file that includes itself stops here
// long before the process stack runs out.
constexpr int MaxIncludeDepth = 32;

// Sets the enclosing parse's nodes and temporaries aside for the nested
// parse; afterwards whatever the nested parse left joins them again, to be
// released with the enclosing statement.
class EnclosingParseGuard {
public:
    EnclosingParseGuard()
    {
        nodes_.swap(AllNodes);
        values_.swap(TemporaryValues);
    }
    ~EnclosingParseGuard()
    {
        nodes_.insert(nodes_.end(), AllNodes.begin(), AllNodes.end());
        AllNodes.swap(nodes_);
        values_.insert(values_.end(), TemporaryValues.begin(), TemporaryValues.end());
        TemporaryValues.swap(values_);
    }

private:
    std::deque<Node*> nodes_;
    std::deque<Data*> values_;
};

// The file's lines, each followed by "\n", collected in IncludeText. A
// carriage return ending a line (a file written on Windows) is dropped, as
// reading in text mode did there.
std::string ReadLines(std::ifstream& file)
{
    IncludeText.str(std::string());
    IncludeText.clear();
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        IncludeText << line << '\n';
    }
    return IncludeText.str();
}

} // namespace

void IncludeFile(const std::string& directive, ohmix_scan& scanner)
{
    const std::size_t first = directive.find('"');
    const std::size_t last = directive.rfind('"');
    const std::string name = directive.substr(first + 1, last - first - 1);

    if (IncludeDepth > MaxIncludeDepth) {
        scanner.error("Include nested too deeply: " + name);
        return;
    }
    std::ifstream file;
    if (!OpenScriptFile(name, file)) {
        ConsoleErr("Could not open: " + name + " for reading\n", std::cerr);
        return;
    }
    ohmix_scan included;
    included.fileName = name;
    included.load(ReadLines(file) + "\n");
    file.close();

    EnclosingParseGuard guard;
    ScriptParser parser;
    if (parser.parse(&included) != 0)
        std::cout << "Include failed\n" << std::flush;
}
