#ifndef OHMIX_FILES_INTERRUPTHOLD_H
#define OHMIX_FILES_INTERRUPTHOLD_H

#include <signal.h>

// Holds SIGINT, SIGTERM and SIGHUP back while it lives, whichever thread the system hands them to
// once CatchInterrupts() has set their handler (without it, in this thread alone): the first that
// comes is kept and sent again as the last hold of any thread ends, to the thread that ends it
// where that thread lets it through (handled before the hold's end returns), else to the process,
// so that the program then ends, or handles it, as it would have. Nested, and in several threads
// at once.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t before_;
};

// Gives SIGINT, SIGTERM and SIGHUP the handler the holds need, where they are not ignored (nohup):
// outside every hold it runs the handler the program had set before, or, where it had none,
// `atEnd` (async-signal-safe; the last one given stays) and then ends the program by the signal.
void CatchInterrupts(void (*atEnd)() = nullptr);

#endif
