#ifndef OHMIX_TESTS_SUPPORT_FAILINGSTREAM_H
#define OHMIX_TESTS_SUPPORT_FAILINGSTREAM_H

// Reads that fail part way, as on a failing disk: a stream whose read
// fails after some characters, and the system's regular file whose read
// fails, where there is one.
//
// FailingStream gives the first `failAt` characters of its text, and the
// read that would go on throws std::ios_base::failure with EIO, as the
// standard library's file buffer does when the system refuses a read. It can
// be positioned within the characters it gives, so readers that go through a
// stream twice meet the failure each time.

#include <algorithm>
#include <cerrno>
#include <ios>
#include <istream>
#include <streambuf>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FailingStreamBuffer : public std::streambuf {
public:
    FailingStreamBuffer(std::string text, std::size_t failAt) : text_(std::move(text))
    {
        failAt_ = std::min(failAt, text_.size());
        setg(text_.data(), text_.data(), text_.data() + failAt_);
    }

protected:
    int_type underflow() override
    {
        throw std::ios_base::failure("read error", std::error_code(EIO, std::generic_category()));
    }

    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        const off_type from = dir == std::ios_base::beg ? 0 : dir == std::ios_base::cur ? gptr() - eback() : failAt_;
        return seekpos(pos_type(from + off), which);
    }

    pos_type seekpos(pos_type pos, std::ios_base::openmode) override
    {
        const off_type at = off_type(pos);
        if (at < 0 || at > off_type(failAt_))
            return pos_type(off_type(-1));
        setg(eback(), eback() + at, egptr());
        return pos;
    }

private:
    std::string text_;
    std::size_t failAt_;
};

class FailingStream : public std::istream {
public:
    FailingStream(std::string text, std::size_t failAt)
        : std::istream(nullptr), buffer_(std::move(text), failAt)
    {
        rdbuf(&buffer_);
    }

private:
    FailingStreamBuffer buffer_;
};

// The system's text for the failure the stream gives.
inline std::string FailingStreamReason()
{
    return std::generic_category().message(EIO);
}

// "/proc/self/mem" where the system has it as a regular file (by stat) whose
// first read fails with EIO (address 0 is never mapped), as a file on a
// failing disk does; empty where it is not.
inline std::string RegularFileThatFailsToRead()
{
    const char* const path = "/proc/self/mem";
    struct stat status {};
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return {};
    char byte = 0;
    const bool fails = ::read(fd, &byte, 1) < 0 && errno == EIO;
    close(fd);
    return fails ? path : std::string();
}

#endif
