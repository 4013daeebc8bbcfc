#ifndef OHMIX_FILES_INTERRUPTCLEANUP_H
#define OHMIX_FILES_INTERRUPTCLEANUP_H

#include <string>

// The files a writer has made beside the file it replaces, removed when
// SIGINT, SIGTERM or SIGHUP ends the program in the middle of a write.
// The registry lives in fixed storage, so the handler neither allocates
// nor locks; a path that does not fit it, or one past its last slot, is
// simply not removed.

// Installs the handler for the three signals (one that is ignored, as
// under nohup, stays ignored): it removes every tracked file not marked
// kept, then ends the program by the signal as its default action would.
void RemoveTemporariesOnInterrupt();

// Tracks the file at `path` (absolute, or relative to the current folder
// now); the slot, -1 when it could not be tracked.
int TrackTemporary(const std::string& path);
// Marks a tracked file as holding the only copy of something: an
// interruption then leaves it.
void KeepOnInterrupt(int slot, bool kept);
// Stops tracking (the file was renamed or removed); nothing for -1.
void UntrackTemporary(int slot);

#endif
