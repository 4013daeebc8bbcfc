/*
 * Finds the descriptor a path such as "/dev/stdout" or "/proc/self/fd/N" names, makes a writer's
 * own duplicate of it, flushes buffered program output, and writes byte ranges through it whole.
 * AppendToFile calls these in that order, and WriteAll's per-call callback lets it note where each
 * piece landed.
 */
#include "Descriptors.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>

#include <fcntl.h>

namespace {

// The descriptor a name in a descriptor folder stands for (decimal, no leading zeros), or -1.
int DescriptorNumber(const std::string& name)
{
    int fd = -1;
    const char* end = name.data() + name.size();
    // A leading '-' or '0' (other than "0" itself) is refused here, because from_chars would
    // accept "-1" and "07".
    const bool digits = !name.empty() && name[0] != '-' && (name[0] != '0' || name.size() == 1);
    // The whole name must parse: "3x" stops before 'x' and gives -1, and a number past int's range
    // leaves fd at -1.
    return digits && std::from_chars(name.data(), end, fd).ptr == end ? fd : -1;
}

} // namespace

int NamedDescriptor(const std::string& path)
{
    // A relative path names a file, and one that ends in a folder ("/.") none.
    if (path.empty() || path[0] != '/' || path.back() == '/' ||
        path.compare(path.size() - 2, 2, "/.") == 0)
        return -1;
    // Empty and "." parts are dropped while the path is rebuilt, so "/dev//./fd/4" becomes
    // "/dev/fd/4" and yields 4.
    std::string plain;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');)
        if (!part.empty() && part != ".")
            plain += "/" + part;
    const char* const streams[] = {"/dev/stdin", "/dev/stdout", "/dev/stderr"};
    for (int fd = 0; fd < 3; ++fd)
        if (plain == streams[fd])
            return fd;
    for (const std::string within : {"/dev/fd/", "/proc/self/fd/"})
        if (plain.compare(0, within.size(), within) == 0)
            return DescriptorNumber(plain.substr(within.size()));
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

bool WriteAll(int fd, std::string_view bytes, off_t offset,
              const std::function<void(std::size_t moved)>& wrote)
{
    for (std::size_t done = 0; done < bytes.size();) {
        errno = 0;
        const char* from = bytes.data() + done;
        const std::size_t size = bytes.size() - done;
        const ssize_t moved =
            offset < 0 ? ::write(fd, from, size) : ::pwrite(fd, from, size, offset + off_t(done));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0) {
            if (errno == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(moved);
        // Called after each successful call, once done has grown; AppendToFile reads the position
        // there to learn where its bytes went.
        if (wrote)
            wrote(std::size_t(moved));
    }
    return true;
}
