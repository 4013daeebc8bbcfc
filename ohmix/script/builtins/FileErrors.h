#ifndef OHMIX_FILE_ERRORS_H
#define OHMIX_FILE_ERRORS_H

#include <string>

#include "FileWriteFailure.h"

// Raises "<message>: <file>" followed by ": <reason>" when a reason is given.
[[noreturn]] void RaiseFileError(const std::string& message, const std::string& file, const std::string& reason);

// Raises "<builtin>() failed to write <file>" followed by ": " and the
// system's reason for the errno value `reason` (nothing more when it is 0).
[[noreturn]] void RaiseWriteError(const char* builtin, const std::string& file, int reason);

// Raises for a file that was not replaced: "Cannot open file for writing:
// <file>: <reason>" when it could not be opened, else "<builtin>() failed
// to write <file>: <reason>", the reason naming the copy that keeps the old
// text where the failure left one.
[[noreturn]] void RaiseWriteFailure(const char* builtin, const std::string& file, const FileWriteFailure& failure);

// Has a write that finds its file locked by another process say so on the
// error stream as it waits, and one on a file system that gives no lock say
// that it writes without one, neither counting as an error: the console
// shows the line, ohmix-run prints it on standard error.
void NoticeLockWaits();

// Why `file` cannot be opened for reading: the system's reason, or "not a
// regular file" for a directory or device; empty when it can be opened.
std::string ReadFailureReason(const std::string& file);

#endif
