#ifndef OHMIX_OUTPUT_STANDARDDESCRIPTORS_H
#define OHMIX_OUTPUT_STANDARDDESCRIPTORS_H

// A program started with standard input, output or error closed (a shell's
// `2>&-`) would give that number to the next file it opens, and text meant
// for the closed stream (a notice, a report to /dev/stdout, printf) would
// land in the user's file. So each closed one is held, before the program
// opens anything, by /dev/null opened read-only: no file takes its number,
// and a write to it, or to /dev/stdout for it, still fails with EBADF ("Bad
// file descriptor"), as on a closed descriptor.

struct StandardDescriptorsHeld {
    // Which of descriptors 0, 1 and 2 the program was started without.
    bool closed[3] = {false, false, false};
    // The errno of an open of /dev/null that failed, else 0: the later
    // descriptors are then not held.
    int error = 0;
};

// Holds each closed descriptor of 0, 1 and 2 as above; the first thing a
// program's main does.
StandardDescriptorsHeld HoldClosedStandardDescriptors();

#endif
