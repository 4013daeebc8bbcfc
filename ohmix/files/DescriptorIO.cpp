/*
 * Moves whole byte ranges through a descriptor. TransferAll repeats write or pwrite until every
 * byte has gone, ReadAllFrom repeats pread until end of file, and CloseChecked reports the close.
 * WriteAll and WriteAllAt share TransferAll's retry and error rules.
 */
#include "DescriptorIO.h"

#include <cerrno>

#include <unistd.h>

namespace {

// Repeats `transfer` (returning the bytes moved, or -1) until `size` bytes
// have been moved; an interrupted call is repeated.
template <class Transfer>
bool TransferAll(std::size_t size, Transfer transfer)
{
    std::size_t done = 0;
    while (done < size) {
        // Cleared first so that a call that returns 0 without setting errno can be told apart and
        // reported as ENOSPC below.
        errno = 0;
        const ssize_t moved = transfer(done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0) {
            if (errno == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(moved);
    }
    return true;
}

} // namespace

bool WriteAll(int fd, std::string_view bytes)
{
    return TransferAll(bytes.size(), [&](std::size_t done) {
        return ::write(fd, bytes.data() + done, bytes.size() - done);
    });
}

bool WriteAllAt(int fd, std::string_view bytes, off_t offset)
{
    return TransferAll(bytes.size(), [&](std::size_t done) {
        return ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
    });
}

bool ReadAllFrom(int fd, off_t offset, std::string& bytes)
{
    bytes.clear();
    char block[65536];
    for (;;) {
        // Each read starts where the text read so far ends: after 65536 bytes, the next read asks
        // at offset + 65536.
        const ssize_t got = ::pread(fd, block, sizeof block, offset + off_t(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

bool CloseChecked(int fd) { return ::close(fd) == 0 || errno == EINTR; }
