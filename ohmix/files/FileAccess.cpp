#include "FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <linux/limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The names of the file's attributes (no `name`) or one's value: the
// system keeps each within 64 KiB.
bool Fetch(int fd, const char* name, std::string& bytes)
{
    bytes.resize(XATTR_SIZE_MAX);
    const ssize_t got = name ? ::fgetxattr(fd, name, bytes.data(), bytes.size())
                             : ::flistxattr(fd, bytes.data(), bytes.size());
    bytes.resize(got < 0 ? 0 : std::size_t(got));
    return got >= 0;
}

// The names of the file's attributes; none where its file system keeps none.
bool Names(int fd, std::vector<std::string>& names)
{
    std::string list;
    if (!Fetch(fd, nullptr, list))
        return errno == ENOTSUP;
    for (std::size_t at = 0; at < list.size(); at += names.back().size() + 1)
        names.emplace_back(list.c_str() + at);
    return true;
}

// Gives `to` the extended attributes of `from`, and takes off those of its
// own that `from` lacks.
bool CopyExtendedAttributes(int from, int to)
{
    std::vector<std::string> given, own;
    if (!Names(from, given) || !Names(to, own))
        return false;
    for (const std::string& name : given) {
        std::string value, current;
        if (!Fetch(from, name.c_str(), value))
            return false;
        // One the new file already has as it should (a security label the
        // system gave it) needs no right to set.
        if (Fetch(to, name.c_str(), current) && current == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    for (const std::string& name : own)
        if (std::find(given.begin(), given.end(), name) == given.end() &&
            ::fremovexattr(to, name.c_str()) != 0)
            return false;
    return true;
}

} // namespace

bool GiveAccess(int from, int to)
{
    struct stat file;
    if (::fstat(from, &file) != 0)
        return false; // the writer's alone, as made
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
    return ::fchmod(to, mode) == 0 && owned && grouped && attributes;
}
