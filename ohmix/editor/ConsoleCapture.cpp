/*
 * Stands in as the console sink for its lifetime, keeping every text while passing it on. The
 * constructor remembers the sink it replaces and the destructor puts it back.
 */
#include "ConsoleCapture.h"

#include <iostream>

// The current sink must be read before this one is installed, or passOn would point at itself.
ConsoleCapture::ConsoleCapture() : passOn(ConsoleSinkInstalled())
{
    InstallConsoleSink(this);
}

ConsoleCapture::~ConsoleCapture() { InstallConsoleSink(passOn); }

void ConsoleCapture::write(const std::string& text)
{
    kept += text;
    if (passOn)
        passOn->write(text);
    else
        std::cerr << text << std::flush;
}

QStringList ConsoleCapture::lines() const
{
    QStringList result;
    // "a\n\n  b \n" gives the two entries "a" and "b".
    for (const QString& line : QString::fromStdString(kept).split('\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            result << trimmed;
    }
    return result;
}
