#include "ReplacedFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Descriptors.h"
#include "FileAccess.h"

namespace {

// Reads the file from its first byte to its end into `text`.
bool ReadWhole(int fd, std::string& text)
{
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

// Writes `text` over the file from its first byte, cuts it there and syncs.
bool WriteWhole(int fd, const std::string& text)
{
    return WriteAll(fd, text, 0) && ::ftruncate(fd, off_t(text.size())) == 0 &&
           ::fsync(fd) == 0;
}

} // namespace

ReplacedFile::ReplacedFile(std::string path, std::string content)
    : path_(std::move(path)), content_(std::move(content))
{
}

ReplacedFile::~ReplacedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ReplacedFile::fail(FileWriteFailure::Stage stage)
{
    failure_ = {stage, errno, {}};
    return false;
}

bool ReplacedFile::stage()
{
    const int named = NamedDescriptor(path_);
    if (named >= 0) {
        fd_ = DuplicateForWriting(named);
        inPlace_ = true;
        regular_ = false;
        return fd_ >= 0 || fail(FileWriteFailure::Opening);
    }
    if (!target_.open(path_))
        return fail(FileWriteFailure::Opening);
    const int folder = target_.folder();
    const char* name = target_.name().c_str();
    struct stat old;
    if (::fstatat(folder, name, &old, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? stageTemporary() : fail(FileWriteFailure::Opening);
    existed_ = true;
    if (S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return fail(FileWriteFailure::Opening);
    }
    // Opened for writing however it is written, and for reading its old text
    // where the writer may.
    regular_ = S_ISREG(old.st_mode);
    readable_ = regular_;
    const int flags = O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    fd_ = ::openat(folder, name, (regular_ ? O_RDWR : O_WRONLY) | flags);
    if (fd_ < 0 && errno == EACCES && regular_) {
        readable_ = false;
        fd_ = ::openat(folder, name, O_WRONLY | flags);
    }
    if (fd_ < 0)
        return fail(FileWriteFailure::Opening);
    // Renaming over a file with other names would part it from them. A text
    // that did not go in whole fails; a refused rename leaves the way in place.
    if (regular_ && old.st_nlink == 1 && stageTemporary())
        return true;
    return failure_.stage == FileWriteFailure::Opening && stageInPlace();
}

// Refused where the folder takes no new file or the old file's access cannot
// be given whole (it may then be written in place).
bool ReplacedFile::stageTemporary()
{
    // A new file as the system makes one; a replacement the writer's alone
    // until it has the old file's access.
    const int fd = temporary_.create(target_.folder(), target_.name(), ".", existed_ ? 0600 : 0666);
    if (fd < 0 || (existed_ && !GiveAccess(fd_, fd))) {
        fail(FileWriteFailure::Opening);
        temporary_.remove();
        return false;
    }
    if (!WriteAll(fd, content_) || ::fsync(fd) != 0) {
        fail(FileWriteFailure::Writing);
        temporary_.remove();
        return false;
    }
    return true;
}

// Locked until the commit is over, so that another writer waits and the old
// text read is the one replaced. Without room for its copy, none is made.
bool ReplacedFile::stageInPlace()
{
    inPlace_ = true;
    if (!regular_)
        return true;
    if (!LockFile(fd_, path_, lock_) || (readable_ && !ReadWhole(fd_, old_)))
        return fail(FileWriteFailure::Writing);
    // The copy gets what of the file's access it may before the text goes in.
    const int copy = readable_ ? copy_.create(target_.folder(), target_.name(), ".old-") : -1;
    if (copy >= 0)
        GiveAccess(fd_, copy);
    if (copy >= 0 && (!WriteAll(copy, old_) || ::fsync(copy) != 0))
        copy_.remove();
    return true;
}

bool ReplacedFile::commit()
{
    if (!inPlace_)
        return commitRename();
    return regular_ ? commitInPlace() : commitDevice();
}

// Replaced with others, the old file keeps a second name until all are in.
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

// The whole copy named, to last a power loss as the new text will. Where the
// new text does not go in whole (a full disk when it is the longer), the old
// one is written back: it fits in the room it had.
bool ReplacedFile::commitInPlace()
{
    if (!copy_.link()) {
        copy_.remove();
    } else if (const int folder = ::openat(target_.folder(), ".", O_RDONLY | O_CLOEXEC);
               folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    const bool written = WriteWhole(fd_, content_);
    if (!written) {
        fail(FileWriteFailure::Writing);
        // Where the old text cannot be put back, its copy stays for good.
        if (!readable_ || !WriteWhole(fd_, old_)) {
            if (!copy_.name().empty())
                failure_.keptIn = target_.pathOf(copy_.name());
            copy_.release();
        }
    }
    copy_.remove();
    lock_.reset();
    return written;
}

bool ReplacedFile::commitDevice()
{
    FlushProgramOutput();
    const bool written = WriteAll(fd_, content_) || fail(FileWriteFailure::Writing);
    const bool closed = CloseChecked(fd_);
    fd_ = -1;
    return written && (closed || fail(FileWriteFailure::Writing));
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
    // A file another process holds locked all the while keeps the new text:
    // that process may be writing it.
    if (readable_ && LockFile(fd_, path_, lock_))
        WriteWhole(fd_, old_);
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
