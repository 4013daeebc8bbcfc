#include "FileLock.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileWriteFailure.h"

namespace {

// The files the process (from one thread) holds locked, each until its last writer lets go.
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<HeldLock>> Held;

constexpr std::chrono::milliseconds kRetryInterval(50);

// Locks `fd` without ever blocking, telling once and trying again while another process holds it;
// false with errno EWOULDBLOCK, or another where no lock can be taken (a notice may change errno).
bool Lock(int fd, const std::string& path)
{
    const LockWaitPolicy& policy = LockWait();
    const auto deadline = std::chrono::steady_clock::now() + policy.limit;
    for (bool told = false;; told = true) {
        int error = EINTR;
        while (error == EINTR)
            error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        const bool none = error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
        if (none && policy.notice)
            policy.notice("writing " + path + " without a lock: the file system gives none");
        if (!told && error == EWOULDBLOCK && policy.notice)
            policy.notice("waiting for " + path + ": " + LockedByOtherProcess);
        const auto now = std::chrono::steady_clock::now();
        errno = error;
        if (error != EWOULDBLOCK || now >= deadline)
            return error == 0;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
        if (policy.pause)
            policy.pause();
    }
}

} // namespace

// The lock, on a descriptor of its own that outlasts the writers'; let go of outright, as the
// writers' descriptors it was made from share it.
struct HeldLock {
    int fd;
    std::pair<dev_t, ino_t> file;
    ~HeldLock()
    {
        Held.erase(file);
        ::flock(fd, LOCK_UN);
        ::close(fd);
    }
};

LockWaitPolicy& LockWait()
{
    static LockWaitPolicy policy;
    return policy;
}

bool LockFile(int fd, const std::string& path, FileLock& lock)
{
    lock.reset();
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return true;
    const std::pair<dev_t, ino_t> file{status.st_dev, status.st_ino};
    const auto found = Held.find(file);
    if (found != Held.end()) {
        lock = found->second.lock();
        return true;
    }
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return true;
    if (!Lock(own, path)) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(own);
        errno = EWOULDBLOCK;
        return !busy;
    }
    lock.reset(new HeldLock{own, file});
    Held[file] = lock;
    return true;
}
