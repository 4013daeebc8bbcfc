#ifndef OHMIX_FILES_TESTS_LOCKHOLDER_H
#define OHMIX_FILES_TESTS_LOCKHOLDER_H

// Another process that holds a file locked, for the tests of writers that
// meet such a file.

#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fixtures {

// A child process that holds `path` locked (flock `how`: LOCK_EX, or a
// reader's LOCK_SH) from its construction until letGo() or its end.
class LockHolder {
public:
    LockHolder(const std::string& path, int how)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        if (::pipe2(release_, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(release_[1]);
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            const char locked = fd >= 0 && ::flock(fd, how) == 0 ? 'y' : 'n';
            char ignored = 0;
            // Held until the test closes its end of the pipe.
            ::_exit(::write(ready[1], &locked, 1) == 1 && ::read(release_[0], &ignored, 1) >= 0 ? 0 : 1);
        }
        ::close(release_[0]);
        char locked = 0;
        const bool holds = child_ > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
        if (!holds)
            letGo();
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Whether the child holds the lock.
    bool holds() const { return child_ > 0; }
    // Ends the child, which lets go of the lock as it ends.
    void letGo()
    {
        if (release_[1] >= 0)
            ::close(release_[1]);
        release_[1] = -1;
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_[2] = {-1, -1};
};

} // namespace fixtures

#endif
