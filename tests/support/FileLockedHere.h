#ifndef OHMIX_TESTS_SUPPORT_FILELOCKEDHERE_H
#define OHMIX_TESTS_SUPPORT_FILELOCKEDHERE_H

// A file that the test holds locked as another process would: flock on an
// open file description of its own, which a writer's lock meets as a
// stranger's. No child process, so a test with threads may use it.

#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class FileLockedHere {
public:
    explicit FileLockedHere(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
            letGo();
    }
    ~FileLockedHere() { letGo(); }
    FileLockedHere(const FileLockedHere&) = delete;
    FileLockedHere& operator=(const FileLockedHere&) = delete;

    bool held() const { return fd_ >= 0; }
    void letGo()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

#endif
