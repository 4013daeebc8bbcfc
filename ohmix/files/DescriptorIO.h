#ifndef OHMIX_FILES_DESCRIPTORIO_H
#define OHMIX_FILES_DESCRIPTORIO_H

#include <string>
#include <string_view>

#include <sys/types.h>

// Whole transfers on a file descriptor. A call that moves fewer bytes than
// asked is repeated for the rest, so a short write ends only in the error of
// the write that follows it; false with errno set when a call failed (a
// write that takes nothing and names no error counts as ENOSPC).

// Writes all of `bytes` at the descriptor's position.
bool WriteAll(int fd, std::string_view bytes);
// Writes all of `bytes` at `offset`, leaving the position alone.
bool WriteAllAt(int fd, std::string_view bytes, off_t offset);
// Reads the descriptor from `offset` to its end into `bytes`.
bool ReadAllFrom(int fd, off_t offset, std::string& bytes);
// Closes the descriptor; false with errno when the close reported an error.
bool CloseChecked(int fd);

#endif
