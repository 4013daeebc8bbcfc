#ifndef OHMIX_TESTS_SUPPORT_SINGLETHREADEDFORK_H
#define OHMIX_TESTS_SUPPORT_SINGLETHREADEDFORK_H

// fork() for a test whose child runs more than async-signal-safe calls
// before it execs or _exits: the code under test, an exit that runs the
// sanitizers' leak check. A child forked while another thread runs starts
// with every lock that thread held (the allocator's among them) held for
// good, and may wait on one for ever. So this forks only while the process
// runs one thread, and otherwise throws, for the test to fail at once. A
// child that makes only async-signal-safe calls may come from ::fork().

#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

// The threads this process runs; -1 when the system does not say.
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

// ::fork(), once the process runs one thread.
inline pid_t ForkSingleThreaded()
{
    // A thread just joined is still listed until the system has let it go.
    int threads = ThreadCount();
    for (int waited = 0; threads > 1 && waited < 1000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        threads = ThreadCount();
    }
    if (threads != 1)
        throw std::logic_error("a fork while the process runs " + std::to_string(threads) + " threads");
    return ::fork();
}

#endif
