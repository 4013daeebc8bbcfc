#include "FileLock.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

} // namespace

void FileLock::acquire(int fd)
{
    release();
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return;
    const auto found = Find(status.st_dev, status.st_ino);
    if (found != HeldLocks().end()) {
        ++found->writers;
    } else {
        const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (own < 0)
            return;
        int locked;
        while ((locked = ::flock(own, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            ::close(own);
            return;
        }
        HeldLocks().push_back({status.st_dev, status.st_ino, own, 1});
    }
    held_ = true;
    device_ = status.st_dev;
    inode_ = status.st_ino;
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
