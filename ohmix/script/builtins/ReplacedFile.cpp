#include "ReplacedFile.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

ReplacedFile::ReplacedFile(const std::string& path) : path_(path)
{
    // Something other than a regular file (a device, a pipe) is written as
    // it stands: it is never replaced.
    struct stat existing;
    if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        out_.open(path, std::ios::out | std::ios::trunc);
        return;
    }
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = ".XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return;
    close(fd);
    temporary_ = name.data();
    out_.open(temporary_, std::ios::out | std::ios::trunc);
}

ReplacedFile::~ReplacedFile()
{
    if (!committed_ && !temporary_.empty())
        std::remove(temporary_.c_str());
}

bool ReplacedFile::commit()
{
    out_.close();
    if (out_.fail())
        return false;
    if (temporary_.empty())
        return committed_ = true;
    // The new file takes the old one's permissions, or the usual ones.
    struct stat old;
    if (stat(path_.c_str(), &old) == 0)
        chmod(temporary_.c_str(), old.st_mode & 07777);
    else {
        const mode_t mask = umask(0);
        umask(mask);
        chmod(temporary_.c_str(), 0666 & ~mask);
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
        return false;
    committed_ = true;
    return true;
}
