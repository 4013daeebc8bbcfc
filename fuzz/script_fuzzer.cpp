// Fuzz target: the script language. The input is one console command (a line
// end is added when it lacks one): scanned, parsed and run statement by
// statement, includes and built-ins included, in the sandbox of
// ScriptSandbox.h, which starts each input afresh. Console text and standard
// output are dropped.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <streambuf>
#include <string>
#include <utility>

#include "DiscardConsole.h"
#include "Interpreter.h"
#include "ScriptSandbox.h"

namespace {

// A stream buffer that accepts and drops every character.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Sends std::cout to a NullBuffer while it lives.
class DropStandardOutput {
public:
    DropStandardOutput() : previous_(std::cout.rdbuf(&buffer_)) {}
    ~DropStandardOutput() { std::cout.rdbuf(previous_); }
    DropStandardOutput(const DropStandardOutput&) = delete;
    DropStandardOutput& operator=(const DropStandardOutput&) = delete;

private:
    NullBuffer buffer_;
    std::streambuf* previous_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareScriptSandbox();
    std::string command(reinterpret_cast<const char*>(data), size);
    if (command.empty() || command.back() != '\n')
        command += '\n';

    {
        DiscardConsole console;
        DropStandardOutput quiet;
        RunConsoleCommand(std::move(command));
    }
    EndScriptInput();
    return 0;
}
