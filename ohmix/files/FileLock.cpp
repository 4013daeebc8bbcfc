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

// The lock, on a descriptor of its own so that it outlasts the writer's.
struct HeldLock {
    int fd;
    std::pair<dev_t, ino_t> file;
    ~HeldLock();
};

namespace {

// The files the process holds locked, each until its last writer lets go;
// the process writes its files from one thread.
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<HeldLock>> Held;

// How long a writer sleeps between two tries of a lock another holds.
constexpr std::chrono::milliseconds kRetryInterval(50);

enum class Locking { Held, Unsupported, Busy };

// Locks `fd` without ever blocking: where another process holds the file,
// tells so once and tries again as the policy says.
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

// Let go of outright: the writers' descriptors it was made from share it.
HeldLock::~HeldLock()
{
    Held.erase(file);
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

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
    const Locking locking = Lock(own, path);
    if (locking != Locking::Held) {
        ::close(own);
        errno = EWOULDBLOCK;
        return locking == Locking::Unsupported;
    }
    lock.reset(new HeldLock{own, file});
    Held[file] = lock;
    return true;
}
