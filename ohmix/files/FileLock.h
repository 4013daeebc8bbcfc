#ifndef OHMIX_FILES_FILELOCK_H
#define OHMIX_FILES_FILELOCK_H

#include <chrono>
#include <functional>
#include <string>

#include <sys/types.h>

// How a writer meets a file that another process holds locked (any flock,
// a reader's shared one too): it is told once, as the wait begins, through
// `notice` ("waiting for report.txt: it is locked by another process"),
// tries again until `limit` has passed, running `pause` between the tries
// (a window then repaints), and gives up. A file the writer cannot lock at
// all is told through `notice` too (see FileLock). One policy for the
// process, set before it writes.
struct LockWaitPolicy {
    std::chrono::milliseconds limit = std::chrono::seconds(10);
    std::function<void(const std::string& message)> notice;
    std::function<void()> pause;
};
LockWaitPolicy& LockWait();

// An advisory lock (flock) on a file for the whole of a write in place, so
// that two writers of one file take turns: the second waits, as LockWait()
// says, until the first has let go. Writers in one process (files replaced
// together may be names of one file) share the lock: the second does not
// wait for the first, which would be forever; the process writes its files
// from one thread. Where the file system gives no lock (flock fails with
// ENOLCK, EOPNOTSUPP or ENOSYS: NFS without its lock service, some FUSE
// file systems), the writer is told at once through the notice ("writing
// report.txt without a lock: the file system gives none") and goes on
// without one.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on the file open on `fd`, which the caller knows as
    // `path`; false with errno EWOULDBLOCK when another process held it
    // for the whole of the wait. True also where no lock could be taken.
    bool acquire(int fd, const std::string& path);
    // Whether the lock is held (acquired, on a file system that takes it).
    bool held() const { return held_; }
    void release();

private:
    bool held_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

#endif
