#ifndef OHMIX_MODEL_REGULARFILE_H
#define OHMIX_MODEL_REGULARFILE_H

#include <fstream>
#include <string>

// Opens in on fileName for reading when fileName names a regular file (or a
// link to one); true when it opened. A directory or a device is not opened
// (in is then failed): a directory would read as empty and a device might
// never end.
bool OpenRegularFile(const std::string& fileName, std::ifstream& in);

#endif
