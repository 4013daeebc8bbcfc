#include "FolderEntry.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>

bool FolderEntry::open(const std::string& path)
{
    ::close(folder_);
    folder_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    folderPath_.clear();
    if (folder_ < 0 || !enter(path))
        return false;
    for (int links = 0;; ++links) {
        char target[PATH_MAX];
        const ssize_t size = ::readlinkat(folder_, name_.c_str(), target, sizeof target);
        // No link (or nothing there yet): the lookups that follow say which.
        if (size < 0)
            return true;
        if (std::size_t(size) == sizeof target || links == 40) {
            errno = std::size_t(size) == sizeof target ? ENAMETOOLONG : ELOOP;
            return false;
        }
        if (!enter(std::string(target, std::size_t(size))))
            return false;
    }
}

// Moves to the folder of `path`, a relative one from the folder held, and
// takes its last name.
bool FolderEntry::enter(const std::string& path)
{
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::size_t slash = path.rfind('/');
    name_ = path.substr(slash + 1); // all of it where it has no slash
    if (name_.empty())
        name_ = ".";
    if (slash == std::string::npos)
        return true;
    const std::string folder = path.substr(0, slash + 1);
    const int opened = ::openat(folder_, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return false;
    ::close(folder_);
    folder_ = opened;
    folderPath_ = folder[0] == '/' ? folder : folderPath_ + folder;
    return true;
}
