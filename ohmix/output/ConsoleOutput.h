#ifndef OHMIX_CONSOLE_OUTPUT_H
#define OHMIX_CONSOLE_OUTPUT_H

#include <ostream>
#include <string>

// Where console text goes. The console window installs itself as the sink;
// without one (headless driver, tests) text goes to the stream it was aimed at.
class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual void write(const std::string& text) = 0;
};

// The installed sink, or null. Not owned.
ConsoleSink* ConsoleSinkInstalled();
void InstallConsoleSink(ConsoleSink* sink);

// Normal output: text aimed at std::cout or std::cerr reaches the console;
// any other stream receives it directly. Always returns true.
bool ConsoleOut(const std::string& text, std::ostream& os);

// Error output: the same routing, testing std::cerr first.
bool ConsoleErr(const std::string& text, std::ostream& os);

// How many non-empty error texts have reached the console (or, without a
// sink, the standard streams) so far.
int ConsoleErrorCount();

// Writes straight to the console (the printf built-in's path): the sink when
// one is installed, else standard output.
void ConsoleWrite(const std::string& text);

#endif
