#include "Leftovers.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "UnnamedFile.h"

namespace {

// Whether the files open on `a` and `b` hold the same text; false where either cannot be read.
bool SameText(int a, int b)
{
    struct stat first, second;
    if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0 || first.st_size != second.st_size)
        return false;
    char blocks[2][65536];
    for (off_t at = 0; at < first.st_size;) {
        const ssize_t got = ::pread(a, blocks[0], sizeof blocks[0], at);
        if (got <= 0 || ::pread(b, blocks[1], std::size_t(got), at) != got ||
            !std::equal(blocks[0], blocks[0] + got, blocks[1]))
            return false;
        at += got;
    }
    return true;
}

// Takes off the leftover `entry` where it is a file (no link, folder or device) that no writer
// holds locked, unfinished, or keeping a text the file on `file` now holds; locked the while.
void RemoveIfLeft(int folder, const std::string& entry, OwnName kind, int file)
{
    struct stat left, own;
    if (::fstatat(folder, entry.c_str(), &left, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(left.st_mode))
        return;
    const bool second = file >= 0 && ::fstat(file, &own) == 0 && own.st_dev == left.st_dev && own.st_ino == left.st_ino;
    // The file's own second name is locked through the file, which one may not be able to read.
    const int fd = second ? file : ::openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool removable = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesFile(folder, entry, fd) &&
                           (kind == OwnName::Unfinished || second || (file >= 0 && SameText(fd, file)));
    if (removable)
        ::unlinkat(folder, entry.c_str(), 0);
    if (second)
        ::flock(fd, LOCK_UN);
    else
        ::close(fd);
}

} // namespace

void RemoveLeftovers(int folder, const std::string& name, int file)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    // All read, through a block of its own rather than a directory stream, before any goes.
    std::vector<std::pair<std::string, OwnName>> found;
    alignas(dirent64) char block[16384];
    for (long got; (got = ::syscall(SYS_getdents64, listed, block, sizeof block)) > 0;)
        for (long at = 0; at < got; at += reinterpret_cast<const dirent64*>(block + at)->d_reclen) {
            const char* entry = reinterpret_cast<const dirent64*>(block + at)->d_name;
            if (const OwnName kind = OwnNameOf(folder, name, entry); kind != OwnName::None)
                found.emplace_back(entry, kind);
        }
    ::close(listed);
    for (const auto& [entry, kind] : found)
        RemoveIfLeft(folder, entry, kind, file);
}
