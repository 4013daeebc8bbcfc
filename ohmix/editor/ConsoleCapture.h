#ifndef OHMIX_EDITOR_CONSOLECAPTURE_H
#define OHMIX_EDITOR_CONSOLECAPTURE_H

#include <string>

#include <QStringList>

#include "ConsoleOutput.h"

// Keeps the text the network writes to the console (its build reports, a
// solver's notes) while it lives, so that the editor can show it, and passes
// every text on: to the console sink it stands in for or, without one, to the
// standard error stream. Captures nest; each restores the sink it found.
class ConsoleCapture : public ConsoleSink {
public:
    ConsoleCapture();
    ~ConsoleCapture() override;
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    void write(const std::string& text) override;
    // The text kept so far, one entry per line, trimmed, blank lines left out.
    QStringList lines() const;

private:
    ConsoleSink* passOn;
    std::string kept;
};

#endif
