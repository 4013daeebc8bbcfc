#include "FolderEntry.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace {

// As many links as the system follows in one chain.
constexpr int kMaxLinks = 40;

} // namespace

bool FolderEntry::open(const std::string& path)
{
    close();
    folderPath_.clear();
    if (!enter(path, false))
        return false;
    for (int links = 0;; ++links) {
        char target[PATH_MAX];
        const ssize_t size = ::readlinkat(folder_, name_.c_str(), target, sizeof target);
        // No link (or nothing there yet): the lookups that follow say which.
        if (size < 0)
            return true;
        if (std::size_t(size) == sizeof target) {
            errno = ENAMETOOLONG;
            return false;
        }
        if (links == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        if (!enter(std::string(target, std::size_t(size)), true))
            return false;
    }
}

// Moves to the folder of `path` and takes its last name; a relative path
// starts from the current folder or, `fromFolder`, from the one held.
bool FolderEntry::enter(const std::string& path, bool fromFolder)
{
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name_ = name.empty() ? "." : name;
    if (slash == std::string::npos) {
        if (folder_ < 0) {
            folder_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
            return folder_ >= 0;
        }
        return true;
    }
    const std::string folder = path.substr(0, slash + 1);
    const bool relative = folder[0] != '/';
    const int from = relative && fromFolder ? folder_ : AT_FDCWD;
    const int opened = ::openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return false;
    close();
    folder_ = opened;
    folderPath_ = relative && fromFolder ? folderPath_ + folder : folder;
    return true;
}

void FolderEntry::close()
{
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = -1;
}
