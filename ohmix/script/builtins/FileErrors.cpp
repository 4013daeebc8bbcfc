/*
 * Builds the messages of file errors and raises them as data errors. Every raise goes through
 * RaiseWithReason, which adds ": <reason>" only when the reason is not empty. ReadFailureReason
 * probes a file with stat and then fopen to say why it cannot be read. NoticeLockWaits sets the
 * callback that LockWait uses to show its notices on the error stream.
 */
#include "FileErrors.h"
#include "ConsoleOutput.h"
#include "DataFactory.h"
#include "FileLock.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

[[noreturn]] void RaiseWithReason(const std::string& message, const std::string& reason)
{
    // Example: message "Failed to read file: a.txt" with an empty reason is raised as it stands;
    // with reason "Permission denied" it becomes "Failed to read file: a.txt: Permission denied".
    RaiseDataError(reason.empty() ? message : message + ": " + reason);
}

std::string WriteFailedText(const char* builtin, const std::string& file)
{
    return std::string(builtin) + "() failed to write " + file;
}

} // namespace

void RaiseFileError(const std::string& message, const std::string& file, const std::string& reason)
{
    RaiseWithReason(message + ": " + file, reason);
}

void RaiseWriteError(const char* builtin, const std::string& file, int reason)
{
    RaiseWithReason(WriteFailedText(builtin, file), SystemReason(reason));
}

void RaiseWriteFailure(const char* builtin, const std::string& file, const FileWriteFailure& failure)
{
    // RaiseFileError does not return, so an opening failure never reaches the write message below.
    if (failure.stage == FileWriteFailure::Opening)
        RaiseFileError("Cannot open file for writing", file, failure.reason());
    RaiseWithReason(WriteFailedText(builtin, file), failure.reason());
}

void NoticeLockWaits()
{
    LockWait().notice = [](const std::string& message) { ConsoleOut(message + "\n", std::cerr); };
}

std::string ReadFailureReason(const std::string& file)
{
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        return std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    // Cleared so that a fopen failure that sets no errno passes 0 to SystemReason rather than an
    // old value.
    errno = 0;
    std::FILE* opened = std::fopen(file.c_str(), "r");
    if (!opened)
        return SystemReason(errno);
    std::fclose(opened);
    // Empty tells callers there is no reason to add.
    return std::string();
}
