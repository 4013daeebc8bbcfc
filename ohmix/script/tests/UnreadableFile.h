#ifndef OHMIX_SCRIPT_TESTS_UNREADABLEFILE_H
#define OHMIX_SCRIPT_TESTS_UNREADABLEFILE_H

// A file every process can open and none can read: /proc/self/mem is a
// regular file by stat whose read from its start fails with EIO (address 0
// is not mapped), as a file on a failing disk does. For the tests of whole
// programs, which FailingReads cannot reach; they skip where it reads.

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

constexpr const char* kUnreadableFile = "/proc/self/mem";

// Whether reading kUnreadableFile fails with EIO here.
inline bool UnreadableFileFails()
{
    const int fd = ::open(kUnreadableFile, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char byte = 0;
    const bool failed = ::read(fd, &byte, 1) < 0 && errno == EIO;
    ::close(fd);
    return failed;
}

#endif
