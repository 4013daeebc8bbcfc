#ifndef OHMIX_FILES_INTERRUPTCLEANUP_H
#define OHMIX_FILES_INTERRUPTCLEANUP_H

#include <string>

#include <signal.h>

// The unfinished files a writer has made beside the file it replaces (on a
// file system that makes no file without a name), removed when SIGINT,
// SIGTERM or SIGHUP ends the program in the middle of a write.
// The registry lives in fixed storage, so the handler neither allocates
// nor locks; a file past its last slot is simply not removed.

// Installs the handler for the three signals (one that is ignored, as
// under nohup, stays ignored): it removes every tracked file, then ends the program by the signal as its default action would.
void RemoveTemporariesOnInterrupt();

// Tracks the file `name` (at most NAME_MAX bytes) in the open `folder`,
// which stays open while the file is tracked; the slot, -1 when it could
// not be tracked.
int TrackTemporary(int folder, const std::string& name);
// Stops tracking (the file was renamed or removed); nothing for -1.
void UntrackTemporary(int slot);

// Holds SIGINT, SIGTERM and SIGHUP back in this thread while it lives, so
// that none comes between a file's creation and its tracking.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t before_;
};

#endif
