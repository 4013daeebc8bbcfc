#include "OldTextCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Descriptors.h"
#include "ExtendedAttributes.h"

namespace {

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

} // namespace

bool OldTextCopy::make(int folder, const std::string& name, int file, const std::string& text)
{
    folder_ = folder;
    const int fd = copy_.create(folder, name, ".old-");
    if (fd >= 0 && ShareAccess(file, fd) && WriteAll(fd, text) && ::fsync(fd) == 0)
        return true;
    copy_.remove();
    return false;
}

bool OldTextCopy::show()
{
    if (copy_.fd() < 0 || !copy_.link()) {
        copy_.remove();
        return false;
    }
    // The name lasts across a power loss, as the file's new text will.
    const int fd = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}
