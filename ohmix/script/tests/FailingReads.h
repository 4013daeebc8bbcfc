#ifndef OHMIX_SCRIPT_TESTS_FAILINGREADS_H
#define OHMIX_SCRIPT_TESTS_FAILINGREADS_H

// Reads that fail part-way through a file, as a failing disk or network
// file system makes them, for the tests of the script's readers.

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include <unistd.h>

#include "FileReadBuffer.h"

// While it lives, the files read through FileReadBuffer give `bytes` bytes
// in all; the read after them fails once with `error`, and reads then go
// on as the system gives them.
class FailingReads {
public:
    explicit FailingReads(std::size_t bytes, int error = EIO) : previous_(ReadFileBytes)
    {
        Left() = bytes;
        Error() = error;
        ReadFileBytes = &Read;
    }
    ~FailingReads() { ReadFileBytes = previous_; }
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;

private:
    static std::size_t& Left()
    {
        static std::size_t left = 0;
        return left;
    }
    static int& Error()
    {
        static int error = 0;
        return error;
    }
    static ssize_t Read(int fd, void* buffer, std::size_t size)
    {
        if (Error() != 0 && Left() == 0) {
            errno = Error();
            Error() = 0;
            return -1;
        }
        const ssize_t got = ::read(fd, buffer, Error() != 0 ? std::min(size, Left()) : size);
        if (got > 0 && Error() != 0)
            Left() -= static_cast<std::size_t>(got);
        return got;
    }

    ssize_t (*previous_)(int, void*, std::size_t);
};

#endif
