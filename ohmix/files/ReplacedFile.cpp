#include "ReplacedFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DescriptorIO.h"

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

// The file a chain of symbolic links from `path` ends at, `path` itself when
// it is no link (or is missing: the lstat that follows says so). Empty, with
// errno ELOOP, for a chain that does not end.
std::string LinkTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            return current.string();
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    errno = ELOOP;
    return std::string();
}

// Writes `content` over the file from its first byte and cuts it there.
bool WriteWholeAt(int fd, const std::string& content)
{
    return WriteAllAt(fd, content, 0) && ::ftruncate(fd, off_t(content.size())) == 0 &&
           ::fsync(fd) == 0;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

// What a replacement has to keep of the old file.
struct ReplacedFile::Attributes {
    uid_t owner;
    gid_t group;
    mode_t mode;
};

ReplacedFile::ReplacedFile(std::string path, std::string content)
    : path_(std::move(path)), content_(std::move(content))
{
}

ReplacedFile::~ReplacedFile()
{
    removeTemporary();
    closeInPlace();
}

bool ReplacedFile::fail(FileWriteFailure::Stage stage)
{
    failure_ = {stage, errno};
    return false;
}

bool ReplacedFile::stage()
{
    target_ = LinkTarget(path_);
    if (target_.empty())
        return fail(FileWriteFailure::Opening);
    struct stat old;
    if (::lstat(target_.c_str(), &old) != 0) {
        if (errno != ENOENT)
            return fail(FileWriteFailure::Opening);
        return stageTemporary(nullptr) == Temporary::Staged;
    }
    if (S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return fail(FileWriteFailure::Opening);
    }
    if (!S_ISREG(old.st_mode))
        return openInPlace(false);
    // Renaming over a file with other names would part it from them.
    if (old.st_nlink > 1)
        return openInPlace(true);
    const Attributes attributes{old.st_uid, old.st_gid, mode_t(old.st_mode & 07777)};
    switch (stageTemporary(&attributes)) {
    case Temporary::Staged:
        return true;
    case Temporary::Failed:
        return false;
    case Temporary::Refused:
        break;
    }
    return openInPlace(true);
}

// Writes the content to a new temporary file beside the target. Refused
// when the folder takes no new file or the old file's owner cannot be kept
// (the file may then be written in place); Failed when the content did not
// go in whole.
ReplacedFile::Temporary ReplacedFile::stageTemporary(const Attributes* old)
{
    std::string name = target_ + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        fail(FileWriteFailure::Opening);
        return Temporary::Refused;
    }
    temporary_ = name;
    struct stat made;
    const bool kept = old == nullptr
                          ? ::fchmod(fd, NewFileMode()) == 0
                          : ::fstat(fd, &made) == 0 &&
                                ((made.st_uid == old->owner && made.st_gid == old->group) ||
                                 ::fchown(fd, old->owner, old->group) == 0) &&
                                ::fchmod(fd, old->mode) == 0;
    if (!kept) {
        fail(FileWriteFailure::Opening);
        ::close(fd);
        removeTemporary();
        return Temporary::Refused;
    }
    if (!WriteAll(fd, content_) || ::fsync(fd) != 0) {
        fail(FileWriteFailure::Writing);
        ::close(fd);
        removeTemporary();
        return Temporary::Failed;
    }
    if (!CloseChecked(fd)) {
        fail(FileWriteFailure::Writing);
        removeTemporary();
        return Temporary::Failed;
    }
    staged_ = true;
    return Temporary::Staged;
}

bool ReplacedFile::openInPlace(bool regular)
{
    // The old content is read back before the new one goes in.
    fd_ = ::open(target_.c_str(), (regular ? O_RDWR : O_WRONLY) | O_CLOEXEC);
    if (fd_ < 0)
        return fail(FileWriteFailure::Opening);
    inPlace_ = true;
    regular_ = regular;
    staged_ = true;
    return true;
}

bool ReplacedFile::commit()
{
    if (!staged_) {
        errno = EINVAL;
        return fail(FileWriteFailure::Opening);
    }
    if (inPlace_)
        return regular_ ? commitInPlace() : commitDevice();
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(FileWriteFailure::Writing);
        removeTemporary();
        return false;
    }
    temporary_.clear();
    return true;
}

// The new content over the old from the first byte, then the length cut to
// it. Where it does not go in whole (a full disk when it is the longer), the
// old content is written back: it fits in the room it had.
bool ReplacedFile::commitInPlace()
{
    if (!ReadAllFrom(fd_, 0, old_)) {
        fail(FileWriteFailure::Writing);
        closeInPlace();
        return false;
    }
    if (!WriteWholeAt(fd_, content_)) {
        fail(FileWriteFailure::Writing);
        WriteWholeAt(fd_, old_);
        closeInPlace();
        return false;
    }
    const bool closed = CloseChecked(fd_);
    fd_ = -1;
    return closed || fail(FileWriteFailure::Writing);
}

void ReplacedFile::undo()
{
    if (!inPlace_ || !regular_)
        return;
    const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    WriteWholeAt(fd, old_);
    ::close(fd);
}

bool ReplacedFile::commitDevice()
{
    const bool written = WriteAll(fd_, content_);
    if (!written)
        fail(FileWriteFailure::Writing);
    const bool closed = CloseChecked(fd_);
    fd_ = -1;
    return written && (closed || fail(FileWriteFailure::Writing));
}

void ReplacedFile::removeTemporary()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

void ReplacedFile::closeInPlace()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool ReplaceFile(const std::string& path, std::string content, FileWriteFailure* failure)
{
    ReplacedFile file(path, std::move(content));
    const bool replaced = file.stage() && file.commit();
    if (!replaced && failure)
        *failure = file.failure();
    return replaced;
}

ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files)
{
    for (const auto& file : files)
        if (!file->stage())
            return file.get();
    // A later failure puts back the old text of those already written in
    // place; the renames come last, the one step that rarely fails.
    std::vector<ReplacedFile*> committed;
    for (const bool inPlace : {true, false})
        for (const auto& file : files) {
            if (file->inPlace() != inPlace)
                continue;
            if (!file->commit()) {
                for (ReplacedFile* done : committed)
                    done->undo();
                return file.get();
            }
            committed.push_back(file.get());
        }
    return nullptr;
}
