/*
 * Captures console output for a test's lifetime by installing itself as the console sink.
 */
#ifndef OHMIX_SCRIPT_TESTS_CONSOLETEXT_H
#define OHMIX_SCRIPT_TESTS_CONSOLETEXT_H

#include <string>

#include "ConsoleOutput.h"

// Records every console text while it lives.
class ConsoleText : public ConsoleSink {
public:
    ConsoleText() : previous_(ConsoleSinkInstalled()) { InstallConsoleSink(this); }
    // Puts back the sink that was current at construction, so nested recorders must end in reverse
    // order.
    ~ConsoleText() override { InstallConsoleSink(previous_); }
    void write(const std::string& text) override { text_ += text; }
    const std::string& text() const { return text_; }

private:
    ConsoleSink* previous_;
    std::string text_;
};

#endif
