#include "DescriptorPath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <iostream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The parts of an absolute path, empty ones and "." left out; none for a
// relative path or one that ends in a folder ("/", "/."), which names no
// file to write.
std::vector<std::string> Parts(const std::string& path)
{
    std::vector<std::string> parts;
    if (path.empty() || path.front() != '/' || path.back() == '/')
        return parts;
    std::string last;
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        last = path.substr(start, slash - start);
        if (!last.empty() && last != ".")
            parts.push_back(last);
        start = slash + 1;
    }
    if (last == ".")
        parts.clear();
    return parts;
}

// The descriptor a name in a descriptor folder stands for: decimal digits
// without leading zeros, as the system takes them; -1 for anything else.
int DescriptorNumber(const std::string& name)
{
    if (name.empty() || (name.size() > 1 && name.front() == '0'))
        return -1;
    long long number = 0;
    for (const char digit : name) {
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + (digit - '0');
        if (number > INT_MAX)
            return -1;
    }
    return int(number);
}

} // namespace

int NamedDescriptor(const std::string& path)
{
    const std::vector<std::string> parts = Parts(path);
    if (parts.size() == 2 && parts[0] == "dev") {
        if (parts[1] == "stdin")
            return STDIN_FILENO;
        if (parts[1] == "stdout")
            return STDOUT_FILENO;
        if (parts[1] == "stderr")
            return STDERR_FILENO;
    }
    if (parts.size() == 3 && parts[0] == "dev" && parts[1] == "fd")
        return DescriptorNumber(parts[2]);
    if (parts.size() == 4 && parts[0] == "proc" && parts[1] == "self" && parts[2] == "fd")
        return DescriptorNumber(parts[3]);
    return -1;
}

int DuplicateForWriting(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

void FlushProgramOutput()
{
    std::cout.flush();
    std::fflush(nullptr);
}
