#ifndef OHMIX_INCLUDE_H
#define OHMIX_INCLUDE_H

#include <string>

class ohmix_scan;

// Carries out one `#include "file"` directive met by `scanner`: parses the
// named file with a scanner and parser of its own, running its statements
// as they are parsed (no prompts). What the enclosing parse has built so far
// is kept aside meanwhile, so the included statements' releases cannot free
// it. Nesting deeper than a fixed limit is refused with a message. A file
// that cannot be opened is "Could not open: <file> for reading: <reason>".
// A file that cannot be read whole (a line past the text limit, memory
// running out, or a failed read, told with the system's reason) runs none
// of its statements: "Could not read: <file>, line <n>: <reason>". Either
// way the enclosing command goes on after the directive. Running out of
// memory while the file's text is scanned gives the rest of the file up
// with a message naming the file, its line and "out of memory".
void IncludeFile(const std::string& directive, ohmix_scan& scanner);

#endif
