#include "InterruptHold.h"

#include <atomic>
#include <cerrno>
#include <cstdint>

#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// The holds of every thread in one word, which the handler and a hold's end change without a lock:
// how many are held, the signal kept for their end (0 for none), and whether a signal is ending the
// program, which a new hold waits out.
std::atomic<std::uint32_t> State{0};
constexpr std::uint32_t kHolds = 0xFFFF;
constexpr int kKeptShift = 16;
constexpr std::uint32_t kKept = 0xFFu << kKeptShift;
constexpr std::uint32_t kEnding = 1u << 31;
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "the signal handler takes no lock");

// The holds of this thread, all a child forked from it keeps.
thread_local std::uint32_t HeldHere = 0;

struct sigaction Before[NSIG]; // what each signal caught did before
std::atomic<void (*)()> AtEnd{nullptr};

sigset_t Interrupts()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kInterrupts)
        sigaddset(&signals, signal);
    return signals;
}

bool HasHandler(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

// Keeps `signal` for the end of the holds where any is held (true); else, where it is to end the
// program, marks the program ending.
bool Keep(int signal, bool ends)
{
    std::uint32_t state = State.load();
    for (;;) {
        std::uint32_t next = state;
        if (state & kHolds)
            next = state & kKept ? state : state | std::uint32_t(signal) << kKeptShift;
        else if (ends)
            next = state | kEnding;
        if (State.compare_exchange_weak(state, next))
            return state & kHolds;
    }
}

extern "C" void OnInterrupt(int signal, siginfo_t* info, void* context)
{
    const int error = errno;
    const struct sigaction& before = Before[signal];
    const bool ends = !HasHandler(before);
    if (!Keep(signal, ends)) {
        if (before.sa_flags & SA_SIGINFO)
            before.sa_sigaction(signal, info, context);
        else if (!ends)
            before.sa_handler(signal);
        else {
            if (void (*const atEnd)() = AtEnd.load())
                atEnd();
            ::signal(signal, SIG_DFL);
            ::raise(signal); // delivered once the handler returns
        }
    }
    errno = error;
}

bool IsCaught(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == OnInterrupt;
}

// A child forked while other threads held keeps only the holds of the thread that forked.
void AfterFork() { State.store(HeldHere); }
[[maybe_unused]] const bool ForkHandled = ::pthread_atfork(nullptr, nullptr, AfterFork) == 0;

} // namespace

InterruptsHeld::InterruptsHeld()
{
    const sigset_t signals = Interrupts();
    ::pthread_sigmask(SIG_BLOCK, &signals, &before_);
    // A signal ending the program ends it before anything held begins.
    std::uint32_t state = State.load();
    while ((state & kEnding) || !State.compare_exchange_weak(state, state + 1))
        if (state & kEnding) {
            ::pause();
            state = State.load();
        }
    ++HeldHere;
}

InterruptsHeld::~InterruptsHeld()
{
    --HeldHere;
    std::uint32_t state = State.load();
    std::uint32_t next;
    do
        next = (state & kHolds) == 1 ? (state - 1) & ~kKept : state - 1;
    while (!State.compare_exchange_weak(state, next));
    const int kept = (state & kHolds) == 1 ? int((state & kKept) >> kKeptShift) : 0;
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    if (kept == 0)
        return;
    // Handled here before the hold's end returns, where this thread lets it through; else sent to
    // the process, where a thread that lets it through takes it.
    if (::sigismember(&before_, kept))
        ::kill(::getpid(), kept);
    else
        ::raise(kept);
}

void CatchInterrupts(void (*atEnd)())
{
    if (atEnd)
        AtEnd.store(atEnd);
    struct sigaction action {};
    action.sa_sigaction = OnInterrupt;
    action.sa_mask = Interrupts();
    for (const int signal : kInterrupts) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN || IsCaught(old))
            continue;
        Before[signal] = old;
        // A handler of the program's keeps its choice of calls interrupted or restarted.
        action.sa_flags = SA_SIGINFO | (HasHandler(old) ? old.sa_flags & SA_RESTART : SA_RESTART);
        ::sigaction(signal, &action, nullptr);
    }
}
