#include "FileErrors.h"
#include "DataFactory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

void RaiseFileError(const std::string& message, const std::string& file, const std::string& reason)
{
    RaiseDataError(message + ": " + file + (reason.empty() ? std::string() : ": " + reason));
}

std::string ReadFailureReason(const std::string& file)
{
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        return std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    errno = 0;
    std::FILE* opened = std::fopen(file.c_str(), "r");
    if (!opened)
        return std::strerror(errno);
    std::fclose(opened);
    return std::string();
}
