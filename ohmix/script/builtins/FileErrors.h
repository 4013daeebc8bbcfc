#ifndef OHMIX_FILE_ERRORS_H
#define OHMIX_FILE_ERRORS_H

#include <string>

// Raises "<message>: <file>" followed by ": <reason>" when a reason is given.
[[noreturn]] void RaiseFileError(const std::string& message, const std::string& file, const std::string& reason);

// Why `file` cannot be opened for reading: the system's reason, or "not a
// regular file" for a directory or device; empty when it can be opened.
std::string ReadFailureReason(const std::string& file);

#endif
