#include "UnnamedFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "InterruptCleanup.h"

namespace {

constexpr std::size_t kRandomPart = 6;
constexpr char kUnfinished[] = ".partial";
// As many names as mkstemp tries before it gives up.
constexpr int kAttempts = 62 * 62 * 62;

// The longest name the folder takes.
std::size_t NameLimit(int folder)
{
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : NAME_MAX;
}

// `name` cut to at most `size` bytes, not inside a UTF-8 character (whose
// first byte is at most three bytes before the cut); bytes that are not
// UTF-8 are cut where they stand.
std::string Cut(const std::string& name, std::size_t size)
{
    if (name.size() <= size)
        return name;
    for (std::size_t back = 0; back < 4 && back <= size; ++back)
        if ((static_cast<unsigned char>(name[size - back]) & 0xC0) != 0x80)
            return name.substr(0, size - back);
    return name.substr(0, size);
}

// Six letters or digits, drawn anew for every attempt.
std::string RandomPart()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomPart] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        static unsigned counter = unsigned(::getpid());
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(counter++ * 2654435761u >> 24);
    }
    std::string part;
    for (const unsigned char byte : bytes)
        part += letters[byte % (sizeof letters - 1)];
    return part;
}

// Tries `make` on `stem` + a random part + `end` until a name is free; the
// name made, empty with errno when `make` failed otherwise.
std::string MakeName(const std::string& stem, const char* end, const std::function<bool(const std::string&)>& make)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string candidate = stem + RandomPart() + end;
        if (make(candidate))
            return candidate;
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

// Renames `from` to `to` in `folder` where no file has that name yet.
bool RenameNoReplace(int folder, const std::string& from, const std::string& to)
{
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second name, then the first one off.
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0)
        return false;
    ::unlinkat(folder, from.c_str(), 0);
    return true;
}

// What the names made beside `name` in `folder` start with: the name, cut
// so that the longest of them (hidden, or unfinished) fits, and `tail`.
std::string Stem(int folder, const std::string& name, const char* tail)
{
    const std::size_t fixed = 1 + std::strlen(tail) + kRandomPart + std::strlen(kUnfinished);
    const std::size_t limit = NameLimit(folder);
    return Cut(name, limit > fixed ? limit - fixed : 0) + tail;
}

} // namespace

std::string LinkUnderOwnName(int folder, const std::string& name, const char* tail)
{
    return MakeName(Stem(folder, name, tail), "", [&](const std::string& candidate) {
        return ::linkat(folder, name.c_str(), folder, candidate.c_str(), 0) == 0;
    });
}

int UnnamedFile::create(int folder, const std::string& name, const char* tail)
{
    remove();
    folder_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (folder_ < 0)
        return -1;
    stem_ = Stem(folder_, name, tail);
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        name_ = MakeName(stem_, kUnfinished, [&](const std::string& candidate) {
            // Tracked before a signal may end the program with the file there.
            const InterruptsHeld held;
            fd_ = ::openat(folder_, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ >= 0)
                slot_ = TrackTemporary(folder_, candidate);
            return fd_ >= 0;
        });
        partial_ = fd_ >= 0;
    }
    if (fd_ < 0) {
        const int error = errno;
        ::close(folder_);
        folder_ = -1;
        errno = error;
    }
    return fd_;
}

bool UnnamedFile::link()
{
    if (fd_ < 0)
        return false;
    const std::string from = name_;
    const std::string named = MakeName(stem_, "", [&](const std::string& candidate) {
        if (partial_)
            return RenameNoReplace(folder_, from, candidate);
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        return ::linkat(AT_FDCWD, self.c_str(), folder_, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (named.empty())
        return false;
    UntrackTemporary(slot_);
    slot_ = -1;
    name_ = named;
    partial_ = false;
    return true;
}

bool UnnamedFile::renameOver(const std::string& to)
{
    // At most the one name between the link and the rename, and no signal
    // handler to remove it.
    const InterruptsHeld held;
    if (!partial_) {
        const std::string shown = stem_;
        stem_ = "." + stem_;
        const bool linked = link();
        stem_ = shown;
        if (!linked)
            return false;
    }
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
    UntrackTemporary(slot_);
    slot_ = -1;
    name_.clear();
    partial_ = false;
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
