#ifndef OHMIX_FILES_TESTS_OTHERTHREADS_H
#define OHMIX_FILES_TESTS_OTHERTHREADS_H

// Threads beside the one that writes, as a program with a user interface
// runs them, to take the signals sent to the process; and a wait until one
// of them has taken a signal, seen from the process itself or from its
// parent, with no /proc.

#include <atomic>
#include <functional>
#include <new>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace fixtures {

// How many times a sleeping thread has woken, which it does once the
// handler of a signal it took has returned. In memory the test program
// maps before its first fork and shares with every child process, so that
// a parent sees its child's threads wake.
inline std::atomic<unsigned>* const SleepersWoken = [] {
    void* const page =
        ::mmap(nullptr, sizeof(std::atomic<unsigned>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        throw std::bad_alloc();
    return new (page) std::atomic<unsigned>(0);
}();
static_assert(std::atomic<unsigned>::is_always_lock_free, "shared between processes");

// Starts a thread that sleeps for good with every signal let through, as
// an idle worker waits: the handler of a signal it takes runs in it. It
// lets them through only as it sleeps, so that a signal sent before it
// sleeps waits for it, and it wakes and counts once for each it takes.
inline void StartSleepingThread()
{
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before); // the thread's from its start
    std::thread([] {
        sigset_t none;
        sigemptyset(&none);
        for (;;) {
            ::sigsuspend(&none);
            ++*SleepersWoken;
        }
    }).detach();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Has the calling thread leave SIGINT, SIGTERM and SIGHUP to the sleeping
// threads, or take them again where `leave` is false; a thread it starts
// meanwhile leaves them for good.
inline void LeaveInterruptsToSleepingThreads(bool leave = true)
{
    sigset_t interrupts;
    sigemptyset(&interrupts);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupts, signal);
    ::pthread_sigmask(leave ? SIG_BLOCK : SIG_UNBLOCK, &interrupts, nullptr);
}

// Sends `signal` to the process `pid` and waits until a sleeping thread of
// it has taken it and its handler has returned, or until `ended` says the
// process has ended: false then. A handler that ends the program never
// lets its thread sleep again.
inline bool TakenByASleepingThread(pid_t pid, int signal, const std::function<bool()>& ended)
{
    const unsigned before = SleepersWoken->load();
    ::kill(pid, signal);
    for (; SleepersWoken->load() == before; ::sched_yield())
        if (ended())
            return false;
    return true;
}

} // namespace fixtures

#endif
