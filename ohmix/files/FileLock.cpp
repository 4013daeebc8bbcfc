#include "FileLock.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileWriteFailure.h"

namespace {

// How long a writer sleeps between two tries of a lock another holds.
constexpr std::chrono::milliseconds kRetryInterval(50);

// A file this process holds locked: the lock lives on a descriptor of its
// own, so that it lasts until the last of the process's writers lets go.
struct HeldLock {
    dev_t device;
    ino_t inode;
    int fd;
    int writers;
};

std::vector<HeldLock>& HeldLocks()
{
    static std::vector<HeldLock> held;
    return held;
}

std::vector<HeldLock>::iterator Find(dev_t device, ino_t inode)
{
    std::vector<HeldLock>& held = HeldLocks();
    return std::find_if(held.begin(), held.end(),
                        [&](const HeldLock& lock) { return lock.device == device && lock.inode == inode; });
}

enum class Locking { Held, Unsupported, Busy };

// Locks `fd` without ever blocking: where another process holds the file,
// tells so once and tries again as the policy says; where the file system
// gives no lock, tells so.
Locking Lock(int fd, const std::string& path)
{
    const LockWaitPolicy& policy = LockWait();
    const auto deadline = std::chrono::steady_clock::now() + policy.limit;
    bool told = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Locking::Held;
        if (errno == EINTR)
            continue;
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) {
            if (policy.notice)
                policy.notice("writing " + path + " without a lock: the file system gives none");
            return Locking::Unsupported;
        }
        if (errno != EWOULDBLOCK)
            return Locking::Unsupported;
        if (!told && policy.notice)
            policy.notice("waiting for " + path + ": " + LockedByOtherProcess);
        told = true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return Locking::Busy;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
        if (policy.pause)
            policy.pause();
    }
}

} // namespace

LockWaitPolicy& LockWait()
{
    static LockWaitPolicy policy;
    return policy;
}

bool FileLock::acquire(int fd, const std::string& path)
{
    release();
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return true;
    const auto found = Find(status.st_dev, status.st_ino);
    if (found != HeldLocks().end()) {
        ++found->writers;
    } else {
        const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (own < 0)
            return true;
        const Locking locking = Lock(own, path);
        if (locking != Locking::Held) {
            ::close(own);
            if (locking == Locking::Unsupported)
                return true;
            errno = EWOULDBLOCK;
            return false;
        }
        HeldLocks().push_back({status.st_dev, status.st_ino, own, 1});
    }
    held_ = true;
    device_ = status.st_dev;
    inode_ = status.st_ino;
    return true;
}

void FileLock::release()
{
    if (!held_)
        return;
    held_ = false;
    const auto found = Find(device_, inode_);
    if (found == HeldLocks().end() || --found->writers > 0)
        return;
    ::close(found->fd); // lets go of the lock
    HeldLocks().erase(found);
}
