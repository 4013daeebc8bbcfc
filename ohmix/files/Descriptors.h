#ifndef OHMIX_FILES_DESCRIPTORS_H
#define OHMIX_FILES_DESCRIPTORS_H

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <unistd.h>

// The names by which a program writes to a descriptor it has open:
// "/dev/stdin", "/dev/stdout", "/dev/stderr", "/dev/fd/N" and
// "/proc/self/fd/N". A writer writes such a target through the descriptor,
// at its position, after the program's own buffered output, as a shell's
// `echo x > /dev/stdout` does: never renamed over, reopened or cut short.

// The descriptor `path` names, read from the path as given: doubled slashes
// and "." parts count for nothing, but no link is followed and ".." is not
// undone; N is decimal without leading zeros. -1 for any other path.
int NamedDescriptor(const std::string& path);

// A descriptor of the writer's own on what `fd` is open on, sharing its
// position and append mode; -1 with errno EBADF where `fd` is not open for
// writing.
int DuplicateForWriting(int fd);

// Writes out what the program holds buffered (C streams, std::cout), so
// that a write on a descriptor comes after it.
void FlushProgramOutput();

// Writes all of `bytes` at the descriptor's position, or at `offset` where
// one is given, telling `wrote` how many each call moved; a call that moves
// fewer is repeated for the rest. False with errno set (ENOSPC for a write
// that took nothing and named no error).
bool WriteAll(int fd, std::string_view bytes, off_t offset = -1,
              const std::function<void(std::size_t moved)>& wrote = nullptr);

// Closes `fd`; false with errno where the close reported an error.
inline bool CloseChecked(int fd) { return ::close(fd) == 0 || errno == EINTR; }

#endif
