#ifndef OHMIX_SCRIPT_FILE_H
#define OHMIX_SCRIPT_FILE_H

#include <fstream>
#include <string>

// Opens a script file (an #include or the runner's script) for reading.
// Only a regular file is taken: a directory reads as nothing and a device
// such as /dev/zero never ends, so both are refused like a missing file.
// Returns false, with `file` closed, when the name is not a regular file or
// cannot be opened.
bool OpenScriptFile(const std::string& name, std::ifstream& file);

#endif
