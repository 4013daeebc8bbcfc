#ifndef OHMIX_FILES_FILELOCK_H
#define OHMIX_FILES_FILELOCK_H

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// How a writer meets a file another process holds locked (any flock): told once through `notice`
// ("waiting for report.txt: it is locked by another process"), it tries again, running `pause`
// between tries, until `limit` has passed. One policy for the process, set before it writes.
struct LockWaitPolicy {
    std::chrono::milliseconds limit = std::chrono::seconds(10);
    std::function<void(const std::string& message)> notice;
    std::function<void()> pause;
};
LockWaitPolicy& LockWait();

// A flock held for a write in place, shared by the process's writers of one file until the last.
struct HeldLock;
using FileLock = std::shared_ptr<HeldLock>;

// Locks the file open on `fd`, known as `path`, waiting as LockWait() says; false with errno
// EWOULDBLOCK when another process held it all through. Where the file system gives no lock, the
// notice says "writing report.txt without a lock: the file system gives none"; `lock` stays empty.
bool LockFile(int fd, const std::string& path, FileLock& lock);

#endif
