#include "Include.h"
#include "ConsoleOutput.h"
#include "DataFactory.h"
#include "FileReadBuffer.h"
#include "Interpreter.h"
#include "InterpreterTables.h"
#include "Node.h"
#include "ScriptParser.h"
#include "Scanner.h"
#include "ScriptReader.h"

#include <iostream>
#include <istream>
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
LineRead ReadLines(ScriptReader& reader, std::string& text)
{
    for (;;) {
        const LineRead read = reader.appendLine(text);
        if (read != LineRead::Line)
            return read;
        if (text.size() >= ScriptTextLimit)
            return LineRead::TooLong;
        text.push_back('\n');
    }
}

// Says that the file was not read, then gives the prompt, as the
// scanner's messages do: a console command of the directive alone writes
// no other.
void ReportUnread(const std::string& message)
{
    ConsoleErr(message + "\n" + ConsolePrompt, std::cerr);
}

// Reads the opened file's whole text into `text`. False, `text` emptied,
// with a message naming the file, the line and why, when the file cannot
// be read whole.
bool ReadWholeFile(FileReadBuffer& file, const std::string& name, std::string& text)
{
    std::istream in(&file);
    ScriptReader reader(in);
    LineRead read = LineRead::OutOfMemory;
    try {
        read = ReadLines(reader, text);
    } catch (const std::bad_alloc&) {
    }
    if (read == LineRead::End)
        return true;
    text = std::string();
    ReportUnread("Could not read: " + name + ", " + reader.failure(read));
    return false;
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
    ohmix_scan included;
    included.fileName = name;
    {
        FileReadBuffer file;
        if (!file.open(name)) {
            ReportUnread("Could not open: " + name + " for reading: " + file.openFailure());
            return;
        }
        std::string text;
        if (!ReadWholeFile(file, name, text))
            return;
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
