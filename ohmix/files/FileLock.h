#ifndef OHMIX_FILES_FILELOCK_H
#define OHMIX_FILES_FILELOCK_H

#include <sys/types.h>

// An advisory lock (flock) on a file for the whole of a write in place, so
// that two writers of one file take turns: the second waits until the first
// has let go. Writers in one process (files replaced together may be names
// of one file) share the lock: the second does not wait for the first,
// which would be forever; the process writes its files from one thread.
// Where the file system takes no lock, the write goes on without one.
class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits for the lock on the file open on `fd`.
    void acquire(int fd);
    void release();

private:
    bool held_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

#endif
