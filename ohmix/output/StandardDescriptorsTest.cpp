#include "StandardDescriptors.h"

#include <cerrno>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SingleThreadedFork.h"

namespace {

// What a child finds wrong, as its exit status.
enum Fault { None, NotHeld, WrongFlags, Writable, Moved, NumberTaken, Failed };

// In a child: closes the descriptors `closed` of 0, 1 and 2 and holds them.
// Each closed one must be reported, read-only and refuse writes with EBADF;
// each other must stay on the file it was on; a file opened then must take
// a number above 2.
[[noreturn]] void HoldInChild(const std::vector<int>& closed)
{
    struct stat before[3] {};
    for (int fd = 0; fd < 3; ++fd)
        ::fstat(fd, &before[fd]);
    for (const int fd : closed)
        ::close(fd);
    const StandardDescriptorsHeld held = HoldClosedStandardDescriptors();
    if (held.error != 0)
        ::_exit(Failed);
    for (int fd = 0; fd < 3; ++fd) {
        bool wasClosed = false;
        for (const int c : closed)
            wasClosed = wasClosed || c == fd;
        if (held.closed[fd] != wasClosed)
            ::_exit(NotHeld);
        if (wasClosed) {
            if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY)
                ::_exit(WrongFlags);
            if (::write(fd, "x", 1) != -1 || errno != EBADF)
                ::_exit(Writable);
        } else {
            struct stat now {};
            if (::fstat(fd, &now) != 0 || now.st_ino != before[fd].st_ino || now.st_dev != before[fd].st_dev)
                ::_exit(Moved);
        }
    }
    ::_exit(::open("/dev/null", O_WRONLY) > 2 ? None : NumberTaken);
}

} // namespace

// Each closed standard descriptor, alone or with others, is held by a
// read-only /dev/null; the open ones are left as they are.
TEST(StandardDescriptorsTest, EachClosedOneIsHeldReadOnlyAndTheOthersStay)
{
    const std::vector<int> cases[] = {{}, {0}, {1}, {2}, {0, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        SCOPED_TRACE(::testing::PrintToString(closed));
        const pid_t child = ForkSingleThreaded();
        if (child == 0)
            HoldInChild(closed);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), None);
    }
}

// /dev/null that cannot be opened (no descriptor free under the limit):
// the failure is told, for the program to stop before it opens a file, and
// the descriptor is not reported held.
TEST(StandardDescriptorsTest, ANullDeviceThatCannotBeOpenedIsReported)
{
    const pid_t child = ForkSingleThreaded();
    if (child == 0) {
        ::close(STDOUT_FILENO);
        rlimit descriptors {};
        ::getrlimit(RLIMIT_NOFILE, &descriptors);
        descriptors.rlim_cur = 1;
        if (::setrlimit(RLIMIT_NOFILE, &descriptors) != 0)
            ::_exit(Failed);
        const StandardDescriptorsHeld held = HoldClosedStandardDescriptors();
        ::_exit(held.error != EMFILE ? Failed : held.closed[STDOUT_FILENO] ? NotHeld : None);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), None);
}
