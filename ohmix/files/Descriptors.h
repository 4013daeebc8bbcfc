#ifndef OHMIX_FILES_DESCRIPTORS_H
#define OHMIX_FILES_DESCRIPTORS_H

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include <unistd.h>

// The descriptor a path names as given ("/dev/stdout", "/dev/fd/N", "/proc/self/fd/N": no link
// followed, ".." not undone), for a writer to write through as a shell does; -1 for other paths.
int NamedDescriptor(const std::string& path);

// A descriptor of the writer's own sharing the position and append mode of `fd`; -1 with errno
// EBADF where `fd` is not open for writing.
int DuplicateForWriting(int fd);

// Writes out the program's buffered output (C streams, std::cout) ahead of a descriptor's write.
void FlushProgramOutput();

// Writes all of `bytes` at the descriptor's position, or at `offset`, telling `wrote` what each
// call moved; false with errno (ENOSPC for a write that took nothing and named no error).
bool WriteAll(int fd, std::string_view bytes, off_t offset = -1,
              const std::function<void(std::size_t moved)>& wrote = nullptr);

// Closes `fd`; false with errno where the close reported an error.
inline bool CloseChecked(int fd) { return ::close(fd) == 0 || errno == EINTR; }

#endif
