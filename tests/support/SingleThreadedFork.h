#ifndef OHMIX_TESTS_SUPPORT_SINGLETHREADEDFORK_H
#define OHMIX_TESTS_SUPPORT_SINGLETHREADEDFORK_H

// fork() for a test whose child runs more than async-signal-safe calls
// before it execs or _exits: the code under test, an exit that runs the
// sanitizers' leak check. A child forked while another thread runs starts
// with every lock that thread held (the allocator's among them) held for
// good, and may wait on one for ever. So the child goes on only when the
// process ran one thread at the fork, and otherwise the parent throws, for
// the test to fail at once. What counts is the fork itself, not the moment
// before it: a library that keeps threads from its start (a threaded BLAS
// starts its pool when it is loaded) and stops them in its own fork handler
// leaves one thread, whatever library it is. Where the system tells
// neither way (no /proc, and unshare refused, as in some containers), the
// test is skipped. A child that makes only async-signal-safe calls may come
// from ::fork().

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

// The threads this process runs, as /proc lists them; -1 without /proc.
inline int ThreadCount()
{
    DIR* const tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        count += entry->d_name[0] != '.';
    ::closedir(tasks);
    return count;
}

// Whether the calling thread runs alone in its process: 1 alone, 0 not, -1
// where the system does not say. The system has a thread leave its thread
// group (unshare CLONE_THREAD) only where it is alone, and then has nothing
// to do, with no privilege and no /proc; /proc is asked where unshare is
// refused (a container's filter).
inline int RunsAlone()
{
    if (::unshare(CLONE_THREAD) == 0)
        return 1;
    if (errno == EINVAL)
        return 0;
    const int threads = ThreadCount();
    return threads < 0 ? -1 : threads == 1;
}

// Ends the running test as skipped, saying `why`, from wherever in it this
// is called (a fixture's constructor, a helper): the exception Google Test
// takes for a result already reported.
[[noreturn]] inline void SkipTheTest(const std::string& why)
{
    [&] { GTEST_SKIP() << why; }();
    throw testing::AssertionException(
        testing::TestPartResult(testing::TestPartResult::kSkip, __FILE__, __LINE__, why.c_str()));
}

// ::fork(), for a child that starts as a process of one thread. The child
// waits for the parent's word before it returns: the parent counts the
// threads the fork left it (the fork handlers of the libraries have run by
// then) and, while another is left, sends the child away and forks again.
inline pid_t ForkSingleThreaded()
{
    // A thread just joined is still counted until the system has let it
    // go: tried again after 1, 2, 4 ... 512 ms.
    int alone = -1;
    for (int wait = 0; wait <= 512; wait = wait > 0 ? 2 * wait : 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        int word[2];
        if (::pipe2(word, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe to a child process");
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(word[1]);
            char go = 0;
            ssize_t got;
            while ((got = ::read(word[0], &go, 1)) < 0 && errno == EINTR) {
            }
            ::close(word[0]);
            if (got != 1)
                ::_exit(127);
            return 0;
        }
        ::close(word[0]);
        if (child < 0) {
            ::close(word[1]);
            return child;
        }
        alone = RunsAlone();
        const bool told = alone == 1 && ::write(word[1], "", 1) == 1;
        ::close(word[1]);
        if (told)
            return child;
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        if (alone == 1)
            throw std::runtime_error("no word to the child process");
        if (alone < 0)
            SkipTheTest("cannot tell whether a fork is safe here: the system shows no threads (no /proc, unshare "
                        "refused)");
    }
    throw std::logic_error("a fork while another thread of the process runs");
}

#endif
