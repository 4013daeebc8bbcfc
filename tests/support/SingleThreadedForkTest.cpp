#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "SingleThreadedFork.h"

namespace {

// A thread that waits until it is let go, as a library's worker waits for
// work: the thread of a pool started at load, or one of the test's own.
class WaitingThread {
public:
    WaitingThread()
        : thread_([this] {
              std::unique_lock<std::mutex> lock(mutex_);
              woken_.wait(lock, [this] { return released_; });
          })
    {
    }
    ~WaitingThread() { stop(); }

    void stop()
    {
        if (!thread_.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        woken_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool released_ = false;
    std::thread thread_;
};

// The pool of a library that stops it before every fork, as a threaded BLAS
// does in its fork handler.
WaitingThread* Pool = nullptr;

void StopPool()
{
    if (Pool)
        Pool->stop();
}

// Whether another thread than the calling one runs; the test is skipped
// where the system does not say.
bool AnotherThreadRuns()
{
    const int alone = RunsAlone();
    if (alone < 0)
        SkipTheTest("the system shows no threads here");
    return alone == 0;
}

// The child's exit status, or -1 when it did not exit.
int ExitOf(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Threads a library stops in its own fork handler leave a process of one
// thread: the child runs.
TEST(SingleThreadedFork, ThreadsALibraryStopsForTheForkLeaveTheChildToRun)
{
    ASSERT_EQ(::pthread_atfork(StopPool, nullptr, nullptr), 0);
    WaitingThread pool;
    Pool = &pool;
    ASSERT_TRUE(AnotherThreadRuns());
    const pid_t child = ForkSingleThreaded();
    if (child == 0)
        ::_exit(0);
    Pool = nullptr;
    ASSERT_GT(child, 0);
    EXPECT_EQ(ExitOf(child), 0);
}

// A thread that runs at the fork keeps the child from going on: the fork
// throws and leaves no child behind.
TEST(SingleThreadedFork, AThreadRunningAtTheForkIsRefused)
{
    WaitingThread running;
    ASSERT_TRUE(AnotherThreadRuns());
    pid_t child = -1;
    EXPECT_THROW(child = ForkSingleThreaded(), std::logic_error);
    if (child == 0)
        ::_exit(0);
    running.stop();
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// A thread just joined is still listed until the system has let it go, the
// longer where it ends with descriptors of its own to close: a fork at once
// after the join waits that out, and the child runs.
TEST(SingleThreadedFork, AThreadJustJoinedLeavesTheChildToRun)
{
    for (const int descriptors : {0, 1000}) {
        for (int round = 0; round < 50; ++round) {
            SCOPED_TRACE(testing::Message() << descriptors << " descriptors, round " << round);
            std::thread([descriptors] {
                if (descriptors > 0 && ::unshare(CLONE_FILES) != 0)
                    return;
                for (int fd = 0; fd < descriptors && ::fcntl(STDERR_FILENO, F_DUPFD, 0) >= 0; ++fd) {
                }
            }).join();
            pid_t child = -1;
            ASSERT_NO_THROW(child = ForkSingleThreaded());
            if (child == 0)
                ::_exit(0);
            ASSERT_GT(child, 0);
            EXPECT_EQ(ExitOf(child), 0);
        }
    }
}

// Without /proc (a chroot, a container) the threads are still told: a fork
// goes on while the process runs one thread and is refused while it runs
// two.
TEST(SingleThreadedFork, WithoutProcThreadsAreToldAllTheSame)
{
    const pid_t child = ForkSingleThreaded();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0 || ThreadCount() != -1)
            ::_exit(125);
        if (RunsAlone() != 1)
            ::_exit(1);
        const pid_t alone = ForkSingleThreaded();
        if (alone == 0)
            ::_exit(0);
        if (ExitOf(alone) != 0)
            ::_exit(2);
        WaitingThread running;
        try {
            ForkSingleThreaded();
        } catch (const std::logic_error&) {
            ::_exit(0);
        }
        ::_exit(3);
    }
    ASSERT_GT(child, 0);
    const int status = ExitOf(child);
    if (status == 125)
        GTEST_SKIP() << "cannot hide /proc here (no mount namespace)";
    EXPECT_EQ(status, 0);
}
