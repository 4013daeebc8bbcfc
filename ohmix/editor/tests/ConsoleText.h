#ifndef OHMIX_CONSOLE_TEXT_H
#define OHMIX_CONSOLE_TEXT_H

#include <string>

#include "ConsoleOutput.h"

// Text that reaches the console window while it lives.
struct ConsoleText : ConsoleSink {
    std::string text;
    ConsoleSink* before = ConsoleSinkInstalled();
    ConsoleText() { InstallConsoleSink(this); }
    ~ConsoleText() override { InstallConsoleSink(before); }
    void write(const std::string& more) override { text += more; }
    // The text that came since the last call.
    std::string take()
    {
        std::string taken;
        taken.swap(text);
        return taken;
    }
};

#endif
