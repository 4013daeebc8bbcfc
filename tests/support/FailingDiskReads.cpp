/*
 * Replaces read() for the whole program: while a FailingDiskReads is armed, a read of the file
 * whose device and inode its constructor recorded fails with EIO from byte `at` on and is cut
 * short before it; every other read goes to the system's.
 */
#include "FailingDiskReads.h"

#include <atomic>
#include <cerrno>
#include <stdexcept>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Target {
    dev_t device = 0;
    ino_t inode = 0;
    off_t at = 0;
};

// Set while a FailingDiskReads lives; read() looks at the target only then.
std::atomic<bool> Armed{false};
Target Failing;
// Bytes read from a target that has no position (a named pipe).
std::atomic<off_t> Served{0};

using ReadFunction = ssize_t (*)(int, void*, size_t);

ReadFunction SystemRead()
{
    // RTLD_NEXT finds the next read after this one, the system's, looked up once.
    static const auto next = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    return next;
}

} // namespace

FailingDiskReads::FailingDiskReads(const std::string& path, off_t at)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        throw std::runtime_error("FailingDiskReads: no file " + path);
    // The target and counter are set before Armed, so read() never meets a half-set target.
    Failing = {status.st_dev, status.st_ino, at};
    Served = 0;
    Armed = true;
}

FailingDiskReads::~FailingDiskReads()
{
    Armed = false;
}

extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    struct stat status {};
    if (Armed && fstat(fd, &status) == 0 && status.st_dev == Failing.device
        && status.st_ino == Failing.inode) {
        // On a pipe lseek gives -1, so Served stands in for the position.
        const off_t position = lseek(fd, 0, SEEK_CUR);
        const bool positioned = position >= 0;
        const off_t at = positioned ? position : Served.load();
        if (at >= Failing.at) {
            errno = EIO;
            return -1;
        }
        // With `at` 100, a 50-byte read at 90 gets 10 bytes; the next one fails.
        if (static_cast<off_t>(count) > Failing.at - at)
            count = static_cast<size_t>(Failing.at - at);
        const ssize_t got = SystemRead()(fd, buffer, count);
        if (!positioned && got > 0)
            Served += got;
        return got;
    }
    return SystemRead()(fd, buffer, count);
}
