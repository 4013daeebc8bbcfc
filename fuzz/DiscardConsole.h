#ifndef OHMIX_FUZZ_DISCARDCONSOLE_H
#define OHMIX_FUZZ_DISCARDCONSOLE_H

#include <string>

#include "ConsoleOutput.h"

// A console sink that drops every text, so the network model's reports do not
// flood the fuzzer's output. Installed while it lives.
class DiscardConsole : public ConsoleSink {
public:
    DiscardConsole() : previous_(ConsoleSinkInstalled()) { InstallConsoleSink(this); }
    ~DiscardConsole() override { InstallConsoleSink(previous_); }
    DiscardConsole(const DiscardConsole&) = delete;
    DiscardConsole& operator=(const DiscardConsole&) = delete;
    void write(const std::string&) override {}

private:
    ConsoleSink* previous_;
};

#endif
