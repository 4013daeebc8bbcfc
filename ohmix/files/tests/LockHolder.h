#ifndef OHMIX_FILES_TESTS_LOCKHOLDER_H
#define OHMIX_FILES_TESTS_LOCKHOLDER_H

// Another process that holds a file locked, for the tests of writers that
// meet such a file.

#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "KeepOnlyDescriptors.h"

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
        // The child makes only async-signal-safe calls, so other threads
        // (a Qt program's) may run.
        child_ = ::fork();
        if (child_ == 0) {
            // Only its own two ends stay open: a holder made later would
            // else keep this one's release end, and its letGo() would wait
            // for that holder's end.
            KeepOnlyDescriptors(ready[1], release_[0]);
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            // A file another process holds already is a failure, not a wait.
            const char locked = fd >= 0 && ::flock(fd, how | LOCK_NB) == 0 ? 'y' : 'n';
            char ignored = 0;
            // Held until the test closes its end of the pipe.
            ::_exit(::write(ready[1], &locked, 1) == 1 && ::read(release_[0], &ignored, 1) >= 0 ? 0 : 1);
        }
        // With only the child's write end open, a child that ended
        // without a word is read as the end of the pipe.
        ::close(ready[1]);
        ::close(release_[0]);
        release_[0] = -1;
        char locked = 0;
        const bool holds = child_ > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 'y';
        ::close(ready[0]);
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
