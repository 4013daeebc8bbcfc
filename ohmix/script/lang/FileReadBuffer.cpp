#include "FileReadBuffer.h"

#include <cerrno>
#include <filesystem>
#include <ios>
#include <system_error>

#include <fcntl.h>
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
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error))
        return false;
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    owned_ = fd_ >= 0;
    return owned_;
}

FileReadBuffer::int_type FileReadBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t got = ReadFileBytes(fd_, bytes_.data(), bytes_.size());
        if (got > 0) {
            setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got == 0)
            return traits_type::eof();
        const int reason = errno;
        if (reason != EINTR)
            throw std::ios_base::failure("read failed", std::error_code(reason, std::system_category()));
    }
}
