#ifndef OHMIX_FILES_DESCRIPTORS_H
#define OHMIX_FILES_DESCRIPTORS_H

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include <unistd.h>

// The descriptor a path names ("/dev/stdin", "/dev/stdout", "/dev/stderr",
// "/dev/fd/N", "/proc/self/fd/N"), read as given: doubled slashes and "."
// count for nothing, no link is followed, ".." is not undone, N is decimal
// without leading zeros. -1 for any other path. A writer writes such a target
// through the descriptor, as a shell's `echo x > /dev/stdout` does.
int NamedDescriptor(const std::string& path);

// A descriptor of the writer's own sharing the position and append mode of
// `fd`; -1 with errno EBADF where `fd` is not open for writing.
int DuplicateForWriting(int fd);

// Writes out what the program holds buffered (C streams, std::cout), so
// that a write on a descriptor comes after it.
void FlushProgramOutput();

// Writes all of `bytes` at the descriptor's position, or at `offset`, telling
// `wrote` what each call moved; false with errno (ENOSPC for a write that
// took nothing and named no error).
bool WriteAll(int fd, std::string_view bytes, off_t offset = -1,
              const std::function<void(std::size_t moved)>& wrote = nullptr);

// Closes `fd`; false with errno where the close reported an error.
inline bool CloseChecked(int fd) { return ::close(fd) == 0 || errno == EINTR; }

#endif
