#include "OldTextCopy.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DescriptorIO.h"
#include "ExtendedAttributes.h"

namespace {

// The copy is named "name.old-XXXXXX".
constexpr char kTail[] = ".old-";

// What a copy ends in until its text is whole: bytes that no file ends in
// by chance, then the name of the file whose text it holds.
std::string Mark(const std::string& name)
{
    static const char kLead[] = "\0OHMIX: an unfinished copy of the old text of ";
    return std::string(kLead, sizeof kLead - 1) + name + '\0';
}

// Whether the file open on `fd`, `size` bytes long, ends in `mark`.
bool EndsIn(int fd, off_t size, const std::string& mark)
{
    std::string end;
    return size >= off_t(mark.size()) && ReadAllFrom(fd, size - off_t(mark.size()), end) && end == mark;
}

// Has the folder keep the names made in it across a power loss; nothing
// where it cannot be opened for that.
void SyncFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives the new copy `to` of the file `from` the file's owner, group,
// extended attributes and mode, as far as the caller may, and so that no
// one gains access the file does not give; false when the mode could not
// be set.
bool ShareAccess(int from, int to)
{
    struct stat file;
    if (::fstat(from, &file) != 0)
        return true; // the writer's alone, as made
    const bool both = ::fchown(to, file.st_uid, file.st_gid) == 0;
    const bool owned = both || ::fchown(to, file.st_uid, gid_t(-1)) == 0;
    const bool grouped = both || ::fchown(to, uid_t(-1), file.st_gid) == 0;
    const bool attributes = CopyExtendedAttributes(from, to);
    mode_t mode = file.st_mode & 07777;
    if (!owned)
        mode &= ~mode_t(S_ISUID);
    if (!owned || !grouped)
        mode &= ~mode_t(S_ISGID);
    if (!grouped) {
        const mode_t shared = (mode >> 3) & mode & 07;
        mode = (mode & ~mode_t(077)) | shared << 3 | shared;
    }
    if (!attributes)
        mode &= ~mode_t(077);
    // Last: an ACL given sets the mode's permissions, and the mode given
    // bounds the ACL's.
    return ::fchmod(to, mode) == 0;
}

// Takes the lock on the new copy open on `fd`, waiting out a clean-up that
// looks at it; none where the file system gives no lock.
void Lock(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

} // namespace

bool OldTextCopy::make(int folder, const std::string& name, int file, const std::string& text)
{
    remove();
    fd_ = copy_.create(folder, name, ".", kTail);
    if (fd_ < 0)
        return false;
    // Locked before it is marked, so that a clean-up that finds the mark
    // while the writer lives finds the lock too.
    Lock(fd_);
    const off_t end = off_t(text.size());
    if (!ShareAccess(file, fd_) || !WriteAllAt(fd_, Mark(name), end) || !WriteAll(fd_, text) ||
        ::ftruncate(fd_, end) != 0 || ::fsync(fd_) != 0 || !copy_.unhide()) {
        remove();
        return false;
    }
    SyncFolder(folder);
    return true;
}

void OldTextCopy::release()
{
    copy_.release();
    unlock();
}

// The name goes before the lock, so that no clean-up finds the copy
// unlocked while its writer lives.
void OldTextCopy::remove()
{
    copy_.remove();
    unlock();
}

void OldTextCopy::unlock()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void OldTextCopy::removeLeftovers(int folder, const std::string& name, int file)
{
    struct stat owner;
    if (::fstat(file, &owner) != 0)
        return;
    const std::string mark = Mark(name);
    for (const std::string& leftover : SiblingFile::namesMade(folder, name, ".", kTail)) {
        const int fd = ::openat(folder, leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status, named;
        // A writer locks its copy before it marks it: one marked and not
        // locked is one whose writer has ended. Its name is looked up again
        // so that only that copy goes.
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
            (status.st_uid == owner.st_uid || status.st_uid == ::geteuid()) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && EndsIn(fd, status.st_size, mark) &&
            ::fstatat(folder, leftover.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == status.st_dev && named.st_ino == status.st_ino)
            ::unlinkat(folder, leftover.c_str(), 0);
        ::close(fd);
    }
}
