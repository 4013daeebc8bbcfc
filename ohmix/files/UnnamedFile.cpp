#include "UnnamedFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

#include <fcntl.h>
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

std::string& DescriptorLinks()
{
    static std::string folder = "/proc/self/fd";
    return folder;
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
    if (fd_ >= 0 && !NameableThroughItsLink(fd_)) {
        ::close(fd_);
        fd_ = -1;
        errno = EOPNOTSUPP;
    }
    // A file that gets a name at once is tracked before a signal may end the program with it there.
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        name_ = MakeName(stem_, kUnfinished, [&](const std::string& candidate) {
            const InterruptsHeld held;
            const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
            fd_ = ::openat(folder_, candidate.c_str(), flags, mode);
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

// An unnamed file is linked through its descriptor; an unfinished one is renamed, or, where the
// file system cannot rename without replacing, linked by its name, which is then taken off.
bool UnnamedFile::nameAs(const std::string& stem)
{
    if (fd_ < 0)
        return false;
    const std::string self = DescriptorLink(fd_);
    bool linked = false;
    const std::string named = MakeName(stem, "", [&](const std::string& candidate) {
        const char* to = candidate.c_str();
        if (name_.empty())
            return ::linkat(AT_FDCWD, self.c_str(), folder_, to, AT_SYMLINK_FOLLOW) == 0;
        if (::renameat2(folder_, name_.c_str(), folder_, to, RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        linked = ::linkat(folder_, name_.c_str(), folder_, to, 0) == 0;
        return linked;
    });
    if (named.empty())
        return false;
    if (linked && !name_.empty())
        ::unlinkat(folder_, name_.c_str(), 0);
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
