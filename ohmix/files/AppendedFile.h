#ifndef OHMIX_FILES_APPENDEDFILE_H
#define OHMIX_FILES_APPENDEDFILE_H

#include <string>
#include <string_view>

#include "FileWriteFailure.h"

// Appends `bytes` to the file at `path` (made when missing) and takes them to its disk, or to the
// descriptor it names after the program's buffered output. False with the failure when it could
// not be opened or did not take them whole, a regular file then cut back to its old end.
bool AppendToFile(const std::string& path, std::string_view bytes,
                  FileWriteFailure* failure = nullptr);

#endif
