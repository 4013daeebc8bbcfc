/*
 * Supplies a stream buffer that refills from a file descriptor 64 KiB at a time through
 * ReadFileBytes. It opens only regular files and closes only a descriptor it opened itself.
 */
#include "FileReadBuffer.h"

#include <cerrno>
#include <cstring>
#include <ios>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ssize_t (*ReadFileBytes)(int fd, void* buffer, std::size_t size) = ::read;

namespace {

constexpr std::size_t BlockSize = 65536;

} // namespace

FileReadBuffer::FileReadBuffer() : bytes_(BlockSize) {}

FileReadBuffer::FileReadBuffer(int fd) : fd_(fd), bytes_(BlockSize) {}

FileReadBuffer::~FileReadBuffer()
{
    if (owned_)
        ::close(fd_);
}

bool FileReadBuffer::open(const std::string& name)
{
    // The kind of file is known before opening: opening a device may act on it.
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0)
        return refuse(std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return refuse(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        return refuse("not a regular file");
    // O_CLOEXEC keeps the descriptor from passing into programs the process starts with exec.
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    owned_ = fd_ >= 0;
    if (!owned_)
        return refuse(std::strerror(errno));
    openFailure_.clear();
    return true;
}

bool FileReadBuffer::refuse(const char* reason)
{
    openFailure_ = reason;
    return false;
}

FileReadBuffer::int_type FileReadBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t got = ReadFileBytes(fd_, bytes_.data(), bytes_.size());
        if (got > 0) {
            // A short read is enough: the get area covers just the bytes received.
            setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got == 0)
            return traits_type::eof();
        // errno is saved at once. An interrupted read is retried; any other failure ends the
        // reading with an exception.
        const int reason = errno;
        if (reason != EINTR)
            throw std::ios_base::failure("read failed", std::error_code(reason, std::system_category()));
    }
}
