#ifndef OHMIX_FILES_APPENDEDFILE_H
#define OHMIX_FILES_APPENDEDFILE_H

#include <string>
#include <string_view>

#include "FileWriteFailure.h"

// Appends `bytes` to the file at `path`, made (0666 less the umask) when
// missing, and has a regular file take them to its disk; false with the
// failure when it could not be opened or did not take them whole, a regular
// file then cut back to its old end. A descriptor the program has open
// ("/dev/stdout", see Descriptors.h) is written through, after what the
// program holds buffered.
bool AppendToFile(const std::string& path, std::string_view bytes,
                  FileWriteFailure* failure = nullptr);

#endif
