/*
 * Sends the network builders' messages to standard error: errors through ConsoleErr, notices
 * through ConsoleOut, and record messages placed by PTIPlaced with a trailing newline.
 */
#include "NetBuildReports.h"

#include <iostream>

#include <rawcase/PTIError.h>

#include "ConsoleOutput.h"

void ReportBuild(const std::string& text)
{
    ConsoleErr(text, std::cerr);
}

void ReportBuildNotice(const std::string& text)
{
    ConsoleOut(text, std::cerr);
}

void ReportPlaced(const std::string& text, long line)
{
    ReportBuild(PTIPlaced(text, line, text) + "\n");
}

void ReportUnknownBus(int number, const char* kind, long line)
{
    ReportPlaced("Unknown bus number " + std::to_string(number) + " in " + kind + " data", line);
}
