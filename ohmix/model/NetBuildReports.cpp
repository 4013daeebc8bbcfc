#include "NetBuildReports.h"

#include <iostream>

#include "ConsoleOutput.h"

void ReportBuild(const std::string& text)
{
    ConsoleErr(text, std::cerr);
}

void ReportBuildNotice(const std::string& text)
{
    ConsoleOut(text, std::cerr);
}

void ReportUnknownBus(int number, const char* kind)
{
    ReportBuild("Unknown bus number " + std::to_string(number) + " in " + kind + " data\n");
}
