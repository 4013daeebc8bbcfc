#ifndef OHMIX_FILES_FILELOCK_H
#define OHMIX_FILES_FILELOCK_H

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// How a writer meets a file that another process holds locked (any flock,
// a reader's shared one too): it is told once, as the wait begins, through
// `notice` ("waiting for report.txt: it is locked by another process"),
// tries again until `limit` has passed, running `pause` between the tries
// (a window then repaints), and gives up. One policy for the process, set
// before it writes.
struct LockWaitPolicy {
    std::chrono::milliseconds limit = std::chrono::seconds(10);
    std::function<void(const std::string& message)> notice;
    std::function<void()> pause;
};
LockWaitPolicy& LockWait();

// An advisory lock (flock) on a file for the whole of a write in place, so
// that two writers of one file take turns. The process's writers of one
// file (files replaced together may be names of one) share it, and it is
// let go when the last of them drops it.
struct HeldLock;
using FileLock = std::shared_ptr<HeldLock>;

// Locks the file open on `fd`, which the caller knows as `path`, waiting as
// LockWait() says; false with errno EWOULDBLOCK when another process held it
// all through the wait. Where the file system gives no lock (flock fails
// with ENOLCK, EOPNOTSUPP or ENOSYS: NFS without its lock service, some FUSE
// file systems), the notice says so at once ("writing report.txt without a
// lock: the file system gives none") and `lock` stays empty.
bool LockFile(int fd, const std::string& path, FileLock& lock);

#endif
