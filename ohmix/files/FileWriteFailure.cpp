/*
 * Builds the text for a failed write: the errno's system message, or the lock message for
 * EWOULDBLOCK, followed by where the old text is kept.
 */
#include "FileWriteFailure.h"

#include <cerrno>
#include <cstring>

std::string SystemReason(int error) { return error != 0 ? std::strerror(error) : std::string(); }

const char LockedByOtherProcess[] = "it is locked by another process";

std::string FileWriteFailure::reason() const
{
    const std::string system = error == EWOULDBLOCK ? LockedByOtherProcess : SystemReason(error);
    return keptIn.empty() ? system : system + "; the old text is kept in " + keptIn;
}
