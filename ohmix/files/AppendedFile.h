#ifndef OHMIX_FILES_APPENDEDFILE_H
#define OHMIX_FILES_APPENDEDFILE_H

#include <string>
#include <string_view>

#include "FileWriteFailure.h"

// Appends `bytes` to the file at `path`, made (0666 less the umask) when
// missing, or to the descriptor it names (see Descriptors.h) after the
// program's buffered output; a regular file takes them to its disk. False
// with the failure when it could not be opened or did not take them whole,
// a regular file then cut back to its old end.
bool AppendToFile(const std::string& path, std::string_view bytes,
                  FileWriteFailure* failure = nullptr);

#endif
