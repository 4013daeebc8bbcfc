#include "FileWriteFailure.h"

#include <cstring>

std::string SystemReason(int error) { return error != 0 ? std::strerror(error) : std::string(); }

std::string FileWriteFailure::reason() const
{
    const std::string system = SystemReason(error);
    return keptIn.empty() ? system : system + "; the old text is kept in " + keptIn;
}
