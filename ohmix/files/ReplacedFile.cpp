#include "ReplacedFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DescriptorIO.h"
#include "SiblingFile.h"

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

// Has the folder of `path` keep the names made in it across a power loss;
// nothing where the folder cannot be opened.
void SyncFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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

ReplacedFile::~ReplacedFile() { closeInPlace(); }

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
    // Renamed over or written in place, a file is replaced only where the
    // caller could open it for writing.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        return fail(FileWriteFailure::Opening);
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
    const int fd = temporary_.create(target_, ".", ".");
    if (fd < 0) {
        fail(FileWriteFailure::Opening);
        return Temporary::Refused;
    }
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
        temporary_.remove();
        return Temporary::Refused;
    }
    if (!WriteAll(fd, content_) || ::fsync(fd) != 0) {
        fail(FileWriteFailure::Writing);
        ::close(fd);
        temporary_.remove();
        return Temporary::Failed;
    }
    if (!CloseChecked(fd)) {
        fail(FileWriteFailure::Writing);
        temporary_.remove();
        return Temporary::Failed;
    }
    staged_ = true;
    return Temporary::Staged;
}

bool ReplacedFile::openInPlace(bool regular)
{
    fd_ = ::open(target_.c_str(), (regular ? O_RDWR : O_WRONLY) | O_CLOEXEC);
    readable_ = regular;
    // A file one may write but not read is written all the same, without
    // its old content to fall back on.
    if (fd_ < 0 && errno == EACCES && regular) {
        readable_ = false;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    }
    if (fd_ < 0)
        return fail(FileWriteFailure::Opening);
    inPlace_ = true;
    regular_ = regular;
    if (readable_) {
        if (!ReadAllFrom(fd_, 0, old_)) {
            fail(FileWriteFailure::Writing);
            closeInPlace();
            return false;
        }
        keepOldContent();
    }
    staged_ = true;
    return true;
}

// A copy of the old content beside the file, so that a write in place cut
// short loses neither text. Where the folder takes no new file, or has no
// room for the copy, the file is written without one.
void ReplacedFile::keepOldContent()
{
    const int fd = backup_.create(target_, "", ".old-");
    if (fd < 0)
        return;
    const bool written = WriteAll(fd, old_) && ::fsync(fd) == 0;
    if (!CloseChecked(fd) || !written) {
        backup_.remove();
        return;
    }
    SyncFolderOf(backup_.path());
}

bool ReplacedFile::commit()
{
    if (!staged_) {
        errno = EINVAL;
        return fail(FileWriteFailure::Opening);
    }
    if (inPlace_)
        return regular_ ? commitInPlace() : commitDevice();
    if (!temporary_.renameOver(target_)) {
        fail(FileWriteFailure::Writing);
        temporary_.remove();
        return false;
    }
    return true;
}

// The new content over the old from the first byte, then the length cut to
// it. Where it does not go in whole (a full disk when it is the longer), the
// old content is written back: it fits in the room it had. Until the file
// holds one of the two whole, the copy beside it stays, also when the
// program is interrupted.
bool ReplacedFile::commitInPlace()
{
    backup_.keepOnInterrupt(true);
    const bool written = WriteWholeAt(fd_, content_);
    if (!written) {
        fail(FileWriteFailure::Writing);
        // Where the old content cannot be put back, its copy stays for good.
        if (!readable_ || !WriteWholeAt(fd_, old_))
            backup_.release();
    }
    backup_.remove();
    const bool closed = CloseChecked(fd_);
    fd_ = -1;
    return written && (closed || fail(FileWriteFailure::Writing));
}

void ReplacedFile::undo()
{
    if (!inPlace_ || !readable_)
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
