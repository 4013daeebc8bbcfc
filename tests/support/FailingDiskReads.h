#ifndef OHMIX_TESTS_SUPPORT_FAILINGDISKREADS_H
#define OHMIX_TESTS_SUPPORT_FAILINGDISKREADS_H

// Makes the reads of one file fail as on a failing disk, for a program that
// opens the file by its name: while a FailingDiskReads lives, a read(2) of that
// file (whichever descriptor, found by device and inode) that starts at byte
// `at` or beyond fails with EIO, and one that would cross byte `at` gives
// only the bytes before it; for a named pipe, which has no position, bytes
// count from the FailingDiskReads on. The failure is at the system's read,
// under the standard library's and Qt's file classes alike.
//
// FailingDiskReads.cpp defines read() for the whole test program, handing every
// other read to the system's; a program that uses FailingDiskReads links it.
// One FailingDiskReads at a time.

#include <string>

#include <sys/types.h>

class FailingDiskReads {
public:
    FailingDiskReads(const std::string& path, off_t at);
    ~FailingDiskReads();
    FailingDiskReads(const FailingDiskReads&) = delete;
    FailingDiskReads& operator=(const FailingDiskReads&) = delete;
};

#endif
