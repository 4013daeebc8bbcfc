/*
 * Sends console text to an installed ConsoleSink, or else to the stream it was aimed at, and
 * counts error texts aimed at the standard streams. Sink and ErrorCount are shared by every call.
 */
#include "ConsoleOutput.h"

#include <iostream>

namespace {
ConsoleSink* Sink = nullptr;
// Counts whether or not a sink is installed, and is never reset.
int ErrorCount = 0;

bool Route(const std::string& text, std::ostream& os, bool errorFirst)
{
    // Both orders test the same two streams, so errorFirst does not change the result.
    const bool toConsole = errorFirst ? (&os == &std::cerr || &os == &std::cout)
                                      : (&os == &std::cout || &os == &std::cerr);
    if (toConsole && Sink)
        Sink->write(text);
    else
        os << text << std::flush;
    return true;
}
}

ConsoleSink* ConsoleSinkInstalled() { return Sink; }

void InstallConsoleSink(ConsoleSink* sink) { Sink = sink; }

bool ConsoleOut(const std::string& text, std::ostream& os) { return Route(text, os, false); }

bool ConsoleErr(const std::string& text, std::ostream& os)
{
    // The count is taken before routing; empty text and other streams add nothing.
    if (!text.empty() && (&os == &std::cerr || &os == &std::cout))
        ++ErrorCount;
    return Route(text, os, true);
}

int ConsoleErrorCount() { return ErrorCount; }

void ConsoleWrite(const std::string& text)
{
    if (Sink)
        Sink->write(text);
    else
        std::cout << text << std::flush;
}
