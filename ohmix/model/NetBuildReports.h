#ifndef OHMIX_MODEL_NETBUILDREPORTS_H
#define OHMIX_MODEL_NETBUILDREPORTS_H

#include <string>

// Reports of the network builders and readers: to the console's error output
// (ConsoleErr with std::cerr); the build goes on after each.
void ReportBuild(const std::string& text);

// A notice of a reader, no error (a raw case read without its last
// sections): to the console's error output too (ConsoleOut with std::cerr),
// but not counted among the errors.
void ReportBuildNotice(const std::string& text);

// The text and an end of line for a record left out, or for what the build
// finds in the case: while a raw case is read (a PTICaseScope lives) named by
// the case and the record's line ("File: case.raw line: 17 ..."), by the case
// alone for line 0.
void ReportPlaced(const std::string& text, long line = 0);

// "Unknown bus number <number> in <kind> data": an element or cost line
// naming a bus the network lacks, left out (ReportPlaced), never attached
// elsewhere.
void ReportUnknownBus(int number, const char* kind, long line = 0);

#endif
