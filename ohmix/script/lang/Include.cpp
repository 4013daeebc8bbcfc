#include "Include.h"
#include "ConsoleOutput.h"
#include "DataFactory.h"
#include "InterpreterTables.h"
#include "Node.h"
#include "ScriptParser.h"
#include "Scanner.h"
#include "ScriptFile.h"
#include "ScriptReader.h"

#include <fstream>
#include <iostream>
#include <new>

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

// The file's lines, each followed by "\n", into `text`. Returns what stopped
// the reading: End when all was read.
LineRead ReadLines(std::ifstream& file, std::string& text, long& lineNumber)
{
    ScriptReader reader(file);
    for (;;) {
        const LineRead read = reader.appendLine(text);
        lineNumber = reader.lineNumber();
        if (read != LineRead::Line)
            return read;
        if (text.size() >= ScriptTextLimit)
            return LineRead::TooLong;
        text.push_back('\n');
    }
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
    {
        std::string text;
        long lineNumber = 0;
        LineRead read = LineRead::OutOfMemory;
        try {
            read = ReadLines(file, text, lineNumber);
        } catch (const std::bad_alloc&) {
        }
        file.close();
        if (read != LineRead::End) {
            text = std::string();
            ConsoleErr("Could not read: " + name + ", " + LineReadFailure(read, lineNumber) + "\n", std::cerr);
            return;
        }
        included.load(std::move(text), 1);
    }

    EnclosingParseGuard guard;
    ScriptParser parser;
    try {
        if (parser.parse(&included) != 0)
            std::cout << "Include failed\n" << std::flush;
    } catch (const std::bad_alloc&) {
        // Scanning the file's text ran out of memory: the rest of the file is
        // given up, its text let go first so that the message can be written.
        included.release();
        included.error("out of memory");
    }
}
