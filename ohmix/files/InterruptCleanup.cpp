/*
 * Tracks temporary files in a fixed table of slots and removes them from a signal handler. A
 * writer holds interrupts with InterruptsHeld, creates its file, and registers it with
 * TrackTemporary. It clears the slot with UntrackTemporary once the file is renamed or removed.
 * RemoveTemporariesOnInterrupt installs the handler that does the removing.
 */
#include "InterruptCleanup.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// A slot moves from Free to Filling to Removable; the handler acts only on Removable, so it never
// sees a half-copied name.
enum SlotState : int { Free, Filling, Removable };

struct Slot {
    std::atomic<int> state{Free};
    int folder = -1;
    char name[NAME_MAX + 1];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' state");

// Files replaced together are staged together: a few at a time.
Slot Slots[16];

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t InterruptSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : Signals)
        sigaddset(&signals, signal);
    return signals;
}

extern "C" void RemoveAndEnd(int signal)
{
    for (Slot& slot : Slots)
        if (slot.state.load() == Removable)
            ::unlinkat(slot.folder, slot.name, 0);
    ::signal(signal, SIG_DFL);
    // Delivered on return, when the handler no longer blocks it.
    ::raise(signal);
}

} // namespace

void RemoveTemporariesOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    action.sa_mask = InterruptSignals();
    for (const int signal : Signals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

int TrackTemporary(int folder, const std::string& name)
{
    if (name.size() > NAME_MAX)
        return -1;
    for (int slot = 0; slot < int(std::size(Slots)); ++slot) {
        int free = Free;
        // The exchange claims a Free slot for this caller alone; a taken slot sends the loop to
        // the next one, and with all 16 taken the result is -1.
        if (!Slots[slot].state.compare_exchange_strong(free, Filling))
            continue;
        Slots[slot].folder = folder;
        std::memcpy(Slots[slot].name, name.c_str(), name.size() + 1);
        Slots[slot].state.store(Removable);
        return slot;
    }
    return -1;
}

void UntrackTemporary(int slot)
{
    if (slot >= 0)
        Slots[slot].state.store(Free);
}

InterruptsHeld::InterruptsHeld()
{
    const sigset_t signals = InterruptSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, &before_);
}

// Restores the mask the constructor saved, so a signal that arrived in the meantime is delivered
// now, after the file is tracked.
InterruptsHeld::~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
