#include "ReplacedFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Descriptors.h"
#include "ExtendedAttributes.h"

namespace {

// Reads the file from its first byte to its end into `text`.
bool ReadWhole(int fd, std::string& text)
{
    text.clear();
    char block[65536];
    for (;;) {
        const ssize_t got = ::pread(fd, block, sizeof block, off_t(text.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        text.append(block, std::size_t(got));
    }
}

// Writes `content` over the file from its first byte and cuts it there.
bool WriteWholeAt(int fd, const std::string& content)
{
    return WriteAll(fd, content, 0) && ::ftruncate(fd, off_t(content.size())) == 0 &&
           ::fsync(fd) == 0;
}

// The file `name` in `folder` opened to read its attributes: for reading,
// or for writing where the caller may only write it.
int OpenForAttributes(int folder, const char* name)
{
    const int flags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::openat(folder, name, O_RDONLY | flags);
    return fd >= 0 || errno != EACCES ? fd : ::openat(folder, name, O_WRONLY | flags);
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
    failure_ = {stage, errno, {}};
    return false;
}

bool ReplacedFile::stage()
{
    const int named = NamedDescriptor(path_);
    if (named >= 0)
        return openDescriptor(named);
    if (!target_.open(path_))
        return fail(FileWriteFailure::Opening);
    const int folder = target_.folder();
    const char* name = target_.name().c_str();
    struct stat old;
    if (::fstatat(folder, name, &old, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return fail(FileWriteFailure::Opening);
        return stageTemporary(nullptr) == Temporary::Staged;
    }
    existed_ = true;
    if (S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return fail(FileWriteFailure::Opening);
    }
    // Renamed over or written in place, a file is replaced only where the
    // caller could open it for writing.
    if (::faccessat(folder, name, W_OK, AT_EACCESS) != 0)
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
// when the folder takes no new file or the old file's owner or extended
// attributes cannot be kept (the file may then be written in place); Failed
// when the content did not go in whole.
ReplacedFile::Temporary ReplacedFile::stageTemporary(const Attributes* old)
{
    const int fd = temporary_.create(target_.folder(), target_.name(), ".");
    if (fd < 0) {
        fail(FileWriteFailure::Opening);
        return Temporary::Refused;
    }
    if (!(old ? keepAttributes(fd, *old) : ::fchmod(fd, NewFileMode()) == 0)) {
        fail(FileWriteFailure::Opening);
        temporary_.remove();
        return Temporary::Refused;
    }
    if (!WriteAll(fd, content_) || ::fsync(fd) != 0) {
        fail(FileWriteFailure::Writing);
        temporary_.remove();
        return Temporary::Failed;
    }
    staged_ = true;
    return Temporary::Staged;
}

// Gives the temporary file `fd` the old file's owner, mode and extended
// attributes.
bool ReplacedFile::keepAttributes(int fd, const Attributes& old) const
{
    struct stat made;
    if (::fstat(fd, &made) != 0 ||
        ((made.st_uid != old.owner || made.st_gid != old.group) && ::fchown(fd, old.owner, old.group) != 0) ||
        ::fchmod(fd, old.mode) != 0)
        return false;
    const int from = OpenForAttributes(target_.folder(), target_.name().c_str());
    if (from < 0)
        return false;
    const bool copied = CopyExtendedAttributes(from, fd);
    const int error = errno;
    ::close(from);
    errno = error;
    return copied;
}

// A descriptor the program has open, named by its path: written through as
// it stands, whatever it is open on.
bool ReplacedFile::openDescriptor(int named)
{
    fd_ = DuplicateForWriting(named);
    if (fd_ < 0)
        return fail(FileWriteFailure::Opening);
    inPlace_ = true;
    regular_ = false;
    staged_ = true;
    return true;
}

bool ReplacedFile::openInPlace(bool regular)
{
    const int folder = target_.folder();
    const char* name = target_.name().c_str();
    fd_ = ::openat(folder, name, (regular ? O_RDWR : O_WRONLY) | O_CLOEXEC);
    readable_ = regular;
    // A file one may write but not read is written all the same, without
    // its old content to fall back on.
    if (fd_ < 0 && errno == EACCES && regular) {
        readable_ = false;
        fd_ = ::openat(folder, name, O_WRONLY | O_CLOEXEC);
    }
    if (fd_ < 0)
        return fail(FileWriteFailure::Opening);
    inPlace_ = true;
    regular_ = regular;
    // Held until the commit is over: another writer waits, and what is read
    // as the old content is what this one replaces.
    if (regular && !LockFile(fd_, path_, lock_)) {
        fail(FileWriteFailure::Writing);
        closeInPlace();
        return false;
    }
    if (readable_) {
        if (!ReadWhole(fd_, old_)) {
            fail(FileWriteFailure::Writing);
            closeInPlace();
            return false;
        }
        // Where the folder takes no new file, or has no room for the copy,
        // the file is written without one.
        backup_.make(folder, target_.name(), fd_, old_);
    }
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
    return commitRename();
}

// The text was on the disk at the stage: only the rename is left. Replaced
// with others, the old file keeps a name until all are in place, where its
// file system gives it a second one.
bool ReplacedFile::commitRename()
{
    const int folder = target_.folder();
    if (undoable_ && existed_)
        oldName_ = LinkUnderOwnName(folder, target_.name(), ".old-");
    if (temporary_.renameOver(target_.name()))
        return true;
    fail(FileWriteFailure::Writing);
    if (!oldName_.empty())
        ::unlinkat(folder, oldName_.c_str(), 0);
    oldName_.clear();
    return false;
}

// The whole copy named, the new content over the old from the first byte,
// then the length cut to it. Where it does not go in whole (a full disk
// when it is the longer), the old content is written back: it fits in the
// room it had. Until the file holds one of the two whole, the copy beside
// it stays, also when the program is interrupted. Once the content is on
// the disk, a close that fails changes nothing of it.
bool ReplacedFile::commitInPlace()
{
    if (readable_)
        backup_.show();
    const bool written = WriteWholeAt(fd_, content_);
    if (!written) {
        fail(FileWriteFailure::Writing);
        // Where the old content cannot be put back, its copy stays for good.
        if (!readable_ || !WriteWholeAt(fd_, old_)) {
            if (backup_.shown())
                failure_.keptIn = target_.pathOf(backup_.name());
            backup_.release();
        }
    }
    backup_.remove();
    closeInPlace();
    return written;
}

void ReplacedFile::undo()
{
    const int folder = target_.folder();
    const char* name = target_.name().c_str();
    if (!inPlace_) {
        if (!oldName_.empty() && ::renameat(folder, oldName_.c_str(), folder, name) == 0)
            oldName_.clear();
        else if (undoable_ && !existed_)
            ::unlinkat(folder, name, 0);
        return;
    }
    if (!readable_)
        return;
    const int fd = ::openat(folder, name, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // A file another process holds locked all the while keeps the new
    // content: that process may be writing it.
    FileLock lock;
    if (LockFile(fd, path_, lock))
        WriteWholeAt(fd, old_);
    ::close(fd);
}

// A device, a pipe or a descriptor the program writes to otherwise too:
// the content comes after what the program holds buffered.
bool ReplacedFile::commitDevice()
{
    FlushProgramOutput();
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
    lock_.reset();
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
    for (const auto& file : files) {
        file->undoable_ = true;
        if (!file->stage())
            return file.get();
    }
    // The renames come last, the one step that rarely fails.
    std::vector<ReplacedFile*> committed;
    ReplacedFile* failed = nullptr;
    for (const bool inPlace : {true, false})
        for (const auto& file : files) {
            if (failed || file->inPlace() != inPlace)
                continue;
            if (file->commit())
                committed.push_back(file.get());
            else
                failed = file.get();
        }
    // Undone last first, as a stack.
    for (auto done = committed.rbegin(); failed && done != committed.rend(); ++done)
        (*done)->undo();
    for (ReplacedFile* done : committed)
        if (!done->oldName_.empty())
            ::unlinkat(done->target_.folder(), done->oldName_.c_str(), 0);
    return failed;
}
