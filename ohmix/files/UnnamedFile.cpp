#include "UnnamedFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kUnfinished[] = ".partial";
constexpr std::size_t kRandomPart = 6;

// The files named unfinished, in fixed storage for the signal handler, which neither allocates nor
// locks; one past the last slot is not removed.
struct Unfinished {
    std::atomic<bool> named{false};
    int folder = -1;
    char name[NAME_MAX + 1];
} Slots[16];

void RemoveUnfinished()
{
    for (Unfinished& slot : Slots)
        if (slot.named.load())
            ::unlinkat(slot.folder, slot.name, 0);
}

// The link through which the system shows the descriptor `fd`.
std::string DescriptorLink(int fd) { return DescriptorLinks() + "/" + std::to_string(fd); }

// Whether the file on `fd` can be given a name through its descriptor's link (not where /proc is
// not mounted, as in a chroot or a build sandbox).
bool NameableThroughItsLink(int fd)
{
    struct stat file, linked;
    return ::fstat(fd, &file) == 0 && ::stat(DescriptorLink(fd).c_str(), &linked) == 0 &&
           file.st_dev == linked.st_dev && file.st_ino == linked.st_ino;
}

// Whether `error` says the file system lacks what a call asked for, rather than refusing it.
bool Unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

// Renames `from` to `to` in `folder`, replacing no file (EEXIST where `to` is taken): by
// RENAME_NOREPLACE, or where the file system gives no flag, by a link and the old name taken off,
// or where it gives no links either (exFAT, FAT), by a plain rename to a name checked free.
bool RenameWithoutReplacing(int folder, const char* from, const char* to)
{
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return true;
    if (!Unsupported(errno))
        return false;
    if (::linkat(folder, from, folder, to, 0) == 0) {
        ::unlinkat(folder, from, 0);
        return true;
    }
    if (!Unsupported(errno))
        return false;
    struct stat taken;
    if (::fstatat(folder, to, &taken, AT_SYMLINK_NOFOLLOW) == 0)
        errno = EEXIST;
    return errno == ENOENT && ::renameat(folder, from, folder, to) == 0;
}

// Tracks the unfinished file `name` in `folder` (from one thread): its slot, -1 where none is free.
int Track(int folder, const std::string& name)
{
    for (int slot = 0; slot < 16 && name.size() <= NAME_MAX; ++slot)
        if (!Slots[slot].named.load()) {
            Slots[slot].folder = folder;
            std::memcpy(Slots[slot].name, name.c_str(), name.size() + 1);
            Slots[slot].named.store(true);
            return slot;
        }
    return -1;
}

// `name` cut to at most `size` bytes, not inside a UTF-8 character (at most three bytes back).
std::string Cut(const std::string& name, std::size_t size)
{
    if (name.size() <= size)
        return name;
    for (std::size_t back = 0; back < 4 && back <= size; ++back)
        if ((static_cast<unsigned char>(name[size - back]) & 0xC0) != 0x80)
            return name.substr(0, size - back);
    return name.substr(0, size);
}

// The start of the names made beside `name`: the name, cut so that the longest fits, and `tail`.
std::string Stem(int folder, const std::string& name, const char* tail)
{
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    const std::size_t room = limit > 0 ? std::size_t(limit) : NAME_MAX;
    const std::size_t fixed = 1 + std::strlen(tail) + kRandomPart + std::strlen(kUnfinished);
    return Cut(name, room > fixed ? room - fixed : 0) + tail;
}

// Tries `make` on `stem`, six random letters or digits and `end` as often as mkstemp does until a
// name is free; the name, or empty with errno.
std::string MakeName(const std::string& stem, const char* end,
                     const std::function<bool(const std::string&)>& make)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 62 * 62 * 62; ++attempt) {
        unsigned char bytes[kRandomPart];
        if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
            break;
        std::string name = stem;
        for (const unsigned char byte : bytes)
            name += letters[byte % (sizeof letters - 1)];
        if (make(name += end))
            return name;
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

} // namespace

bool LockAsOwn(int fd)
{
    int error = EINTR;
    while (error == EINTR)
        error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    return error != EWOULDBLOCK;
}

bool NamesFile(int folder, const std::string& name, int fd)
{
    struct stat named, file;
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &file) == 0 &&
           named.st_dev == file.st_dev && named.st_ino == file.st_ino;
}

std::string& DescriptorLinks()
{
    static std::string folder = "/proc/self/fd";
    return folder;
}

OwnName OwnNameOf(int folder, const std::string& name, const std::string& entry)
{
    const auto made = [&](const std::string& stem, const char* end) {
        const std::size_t random = stem.size();
        return entry.size() == random + kRandomPart + std::strlen(end) && entry.compare(0, random, stem) == 0 &&
               std::all_of(entry.begin() + long(random), entry.begin() + long(random + kRandomPart),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }) &&
               entry.compare(random + kRandomPart, std::string::npos, end) == 0;
    };
    const std::string temporary = Stem(folder, name, "."), old = Stem(folder, name, ".old-");
    if (made(temporary, kUnfinished) || made(old, kUnfinished) || made("." + temporary, ""))
        return OwnName::Unfinished;
    return made(old, "") ? OwnName::Kept : OwnName::None;
}

std::string LinkUnderOwnName(int folder, const std::string& name, const char* tail)
{
    return MakeName(Stem(folder, name, tail), "", [&](const std::string& candidate) {
        return ::linkat(folder, name.c_str(), folder, candidate.c_str(), 0) == 0;
    });
}

void RemoveTemporariesOnInterrupt() { CatchInterrupts(RemoveUnfinished); }

int UnnamedFile::create(int folder, const std::string& name, const char* tail, mode_t mode)
{
    remove();
    folder_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (folder_ < 0)
        return -1;
    stem_ = Stem(folder_, name, tail);
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd_ >= 0)
        LockAsOwn(fd_); // no other can reach it
    if (fd_ >= 0 && !NameableThroughItsLink(fd_)) {
        ::close(fd_);
        fd_ = -1;
        errno = EOPNOTSUPP;
    }
    // A file that gets a name at once is tracked before a signal may end the program with it there.
    // Between its making and its lock, a later writer may take it for a leftover and remove it: it
    // is then given up, and another name tried.
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        name_ = MakeName(stem_, kUnfinished, [&](const std::string& candidate) {
            const InterruptsHeld held;
            const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
            fd_ = ::openat(folder_, candidate.c_str(), flags, mode);
            if (fd_ >= 0 && (!LockAsOwn(fd_) || !NamesFile(folder_, candidate, fd_))) {
                ::close(fd_);
                fd_ = -1;
                errno = EEXIST;
            }
            slot_ = fd_ >= 0 ? Track(folder_, candidate) : -1;
            return fd_ >= 0;
        });
    if (fd_ < 0) {
        const int error = errno;
        release();
        errno = error;
    }
    return fd_;
}

// An unnamed file is linked through its descriptor; an unfinished one is renamed.
bool UnnamedFile::nameAs(const std::string& stem)
{
    if (fd_ < 0)
        return false;
    const std::string self = DescriptorLink(fd_);
    const std::string named = MakeName(stem, "", [&](const std::string& candidate) {
        const char* to = candidate.c_str();
        if (name_.empty())
            return ::linkat(AT_FDCWD, self.c_str(), folder_, to, AT_SYMLINK_FOLLOW) == 0;
        return RenameWithoutReplacing(folder_, name_.c_str(), to);
    });
    if (named.empty())
        return false;
    if (slot_ >= 0)
        Slots[slot_].named.store(false);
    slot_ = -1;
    name_ = named;
    return true;
}

bool UnnamedFile::renameOver(const std::string& to)
{
    // At most the one name between the link and the rename, and no signal handler to remove it.
    const InterruptsHeld held;
    if (name_.empty() && !nameAs("." + stem_))
        return false;
    if (::renameat(folder_, name_.c_str(), folder_, to.c_str()) != 0) {
        const int error = errno;
        remove();
        errno = error;
        return false;
    }
    release();
    return true;
}

void UnnamedFile::release()
{
    if (slot_ >= 0)
        Slots[slot_].named.store(false);
    slot_ = -1;
    name_.clear();
    for (int* fd : {&fd_, &folder_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void UnnamedFile::remove()
{
    if (!name_.empty())
        ::unlinkat(folder_, name_.c_str(), 0);
    release();
}
