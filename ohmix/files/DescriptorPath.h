#ifndef OHMIX_FILES_DESCRIPTORPATH_H
#define OHMIX_FILES_DESCRIPTORPATH_H

#include <string>

// The names by which a program writes to a descriptor it has open:
// "/dev/stdin", "/dev/stdout", "/dev/stderr", "/dev/fd/N" and
// "/proc/self/fd/N". A writer writes such a target through the descriptor,
// at its position (at the end where it was opened to append), after the
// program's own buffered output, as a shell's `echo x > /dev/stdout` does:
// never renamed over, never reopened, never cut short.

// The descriptor `path` names, read from the path as given: doubled slashes
// and "." parts count for nothing, as for the system, but no link is
// followed and ".." is not undone. N is written in decimal without leading
// zeros. -1 for any other path.
int NamedDescriptor(const std::string& path);

// A descriptor of the writer's own on what `fd` is open on, sharing its
// position and its append mode; -1 with errno EBADF where `fd` is not open
// for writing.
int DuplicateForWriting(int fd);

// Writes out what the program holds buffered (the C library's streams,
// std::cout), so that a write on a descriptor comes after it.
void FlushProgramOutput();

#endif
