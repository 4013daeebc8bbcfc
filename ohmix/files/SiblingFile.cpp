#include "SiblingFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "InterruptCleanup.h"

namespace {

constexpr std::size_t kRandomPart = 6;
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

// Eight hexadecimal digits of a hash of `name` (FNV-1a).
std::string Digest(const std::string& name)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char byte : name)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", unsigned((hash >> 32) ^ hash));
    return digits;
}

// The name of a file made beside `name` in `folder` up to its random part.
// A name that leaves no room for the rest within the folder's limit on
// names is cut and followed by '~' and the digest of the whole, so that the
// names made beside two long names that start alike still differ.
std::string Stem(int folder, const std::string& name, const char* lead, const char* tail)
{
    const std::size_t fixed = std::strlen(lead) + std::strlen(tail) + kRandomPart;
    const std::size_t limit = NameLimit(folder);
    if (fixed + name.size() <= limit)
        return lead + name + tail;
    const std::size_t digested = fixed + 1 + 8;
    return lead + Cut(name, limit > digested ? limit - digested : 0) + "~" + Digest(name) + tail;
}

// What a random part is made of.
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether `name` is `stem` followed by a random part.
bool MadeFrom(const std::string& name, const std::string& stem)
{
    return name.size() == stem.size() + kRandomPart && name.compare(0, stem.size(), stem) == 0 &&
           name.find_first_not_of(kLetters, stem.size()) == std::string::npos;
}

// Six letters or digits, drawn anew for every attempt.
std::string RandomPart()
{
    unsigned char bytes[kRandomPart] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        static unsigned counter = unsigned(::getpid());
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(counter++ * 2654435761u >> 24);
    }
    std::string part;
    for (const unsigned char byte : bytes)
        part += kLetters[byte % (sizeof kLetters - 1)];
    return part;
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

} // namespace

int SiblingFile::create(int folder, const std::string& name, const char* lead, const char* tail)
{
    remove();
    const std::string stem = Stem(folder, name, lead, tail);
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return -1;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string candidate = stem + RandomPart();
        // Tracked before a signal may end the program with the file there.
        const InterruptsHeld held;
        const int fd = ::openat(own, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        folder_ = own;
        name_ = candidate;
        slot_ = TrackTemporary(folder_, name_);
        return fd;
    }
    const int error = errno;
    ::close(own);
    errno = error;
    return -1;
}

std::vector<std::string> SiblingFile::namesMade(int folder, const std::string& name, const char* lead,
                                                const char* tail)
{
    std::vector<std::string> names;
    const std::string stem = Stem(folder, name, lead, tail);
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return names;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(entries))
        if (MadeFrom(entry->d_name, stem))
            names.push_back(entry->d_name);
    ::closedir(entries);
    return names;
}

void SiblingFile::keepOnInterrupt(bool kept) { KeepOnInterrupt(slot_, kept); }

bool SiblingFile::renameOver(const std::string& to)
{
    if (::renameat(folder_, name_.c_str(), folder_, to.c_str()) != 0)
        return false;
    release();
    return true;
}

bool SiblingFile::unhide()
{
    if (name_.empty() || name_[0] != '.') {
        errno = EINVAL;
        return false;
    }
    const std::string shown = name_.substr(1);
    const InterruptsHeld held;
    if (!RenameNoReplace(folder_, name_, shown))
        return false;
    name_ = shown;
    RetrackTemporary(slot_, name_);
    return true;
}

void SiblingFile::release()
{
    UntrackTemporary(slot_);
    slot_ = -1;
    name_.clear();
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = -1;
}

void SiblingFile::remove()
{
    if (name_.empty())
        return;
    ::unlinkat(folder_, name_.c_str(), 0);
    release();
}
