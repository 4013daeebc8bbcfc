#ifndef OHMIX_FILES_TESTS_OTHERTHREADS_H
#define OHMIX_FILES_TESTS_OTHERTHREADS_H

// Threads beside the one that writes, as a program with a user interface
// runs them, to take the signals sent to the process; and a wait, on what
// the system shows of the process, until one of them has taken a signal.

#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sched.h>
#include <string>
#include <thread>

#include <unistd.h>

namespace fixtures {

// Starts a thread that sleeps for good with every signal let through, as
// an idle worker waits: the handler of a signal it takes runs in it.
inline void StartSleepingThread()
{
    std::thread([] {
        for (;;)
            ::pause();
    }).detach();
}

// Whether `signal` waits on the process `pid` for a thread to take it.
inline bool PendingOnTheProcess(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("ShdPnd:", 0) == 0)
            return std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1;
    return false;
}

// Whether every thread of the process `pid` but `held` is asleep.
inline bool OthersAsleep(pid_t pid, pid_t held)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* const folder = ::opendir(tasks.c_str());
    if (!folder)
        return false;
    bool asleep = true;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.' || std::to_string(held) == entry->d_name)
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/stat");
        const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t name = line.rfind(')'); // the state follows the name in brackets
        asleep = asleep && name != std::string::npos && line.compare(name, 3, ") S") == 0;
    }
    ::closedir(folder);
    return asleep;
}

// Waits until another thread of the process `pid` than `held` has taken
// `signal`, sent to the process, and its handler has returned (the thread
// asleep again), or until `ended` says the process has ended: false then.
// A handler that ends the program never lets its thread sleep again.
inline bool TakenByAnotherThread(pid_t pid, pid_t held, int signal, const std::function<bool()>& ended)
{
    for (;; ::sched_yield()) {
        if (ended())
            return false;
        if (!PendingOnTheProcess(pid, signal) && OthersAsleep(pid, held))
            return true;
    }
}

} // namespace fixtures

#endif
