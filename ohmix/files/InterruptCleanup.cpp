#include "InterruptCleanup.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include <signal.h>
#include <unistd.h>

namespace {

enum SlotState : int { Free, Filling, Removable, Kept };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' state");

// Files replaced together are staged together: a few at a time.
Slot Slots[16];

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveAndEnd(int signal)
{
    for (Slot& slot : Slots)
        if (slot.state.load() == Removable)
            ::unlink(slot.path);
    ::signal(signal, SIG_DFL);
    // Delivered on return, when the handler no longer blocks it.
    ::raise(signal);
}

} // namespace

void RemoveTemporariesOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : Signals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : Signals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

int TrackTemporary(const std::string& path)
{
    // The handler may run after the program has changed its folder.
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (error || absolute.size() >= PATH_MAX)
        return -1;
    for (int slot = 0; slot < int(std::size(Slots)); ++slot) {
        int free = Free;
        if (!Slots[slot].state.compare_exchange_strong(free, Filling))
            continue;
        std::memcpy(Slots[slot].path, absolute.c_str(), absolute.size() + 1);
        Slots[slot].state.store(Removable);
        return slot;
    }
    return -1;
}

void KeepOnInterrupt(int slot, bool kept)
{
    if (slot >= 0)
        Slots[slot].state.store(kept ? Kept : Removable);
}

void UntrackTemporary(int slot)
{
    if (slot >= 0)
        Slots[slot].state.store(Free);
}
