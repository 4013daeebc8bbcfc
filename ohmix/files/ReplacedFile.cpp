#include "ReplacedFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "Descriptors.h"
#include "Leftovers.h"

namespace {

// Reads the file from its first byte to its end into `text`.
bool ReadWhole(int fd, std::string& text)
{
    char block[65536];
    for (;;) {
        const ssize_t got = ::pread(fd, block, sizeof block, off_t(text.size()));
        if (got > 0)
            text.append(block, std::size_t(got));
        else if (got == 0 || errno != EINTR)
            return got == 0;
    }
}

// Writes `text` over the file from its first byte, cuts it there and syncs.
bool WriteWhole(int fd, const std::string& text)
{
    return WriteAll(fd, text, 0) && ::ftruncate(fd, off_t(text.size())) == 0 && ::fsync(fd) == 0;
}

// Syncs the folder, so that a name given in it lasts a power loss as the texts will.
void SyncFolder(int folder)
{
    if (const int fd = ::openat(folder, ".", O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The names of the file's attributes (no `name`) or one's value, each within 64 KiB.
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

// Gives `to` the extended attributes of `from`, and takes off those of its own that `from` lacks.
bool CopyExtendedAttributes(int from, int to)
{
    std::vector<std::string> given, own;
    if (!Names(from, given) || !Names(to, own))
        return false;
    for (const std::string& name : given) {
        std::string value, current;
        if (!Fetch(from, name.c_str(), value))
            return false;
        // One the new file has as it should (a security label the system gave it) needs no right.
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

// Gives `to`, a new file of the writer's, the owner, group, extended attributes (ACL among them)
// and mode of the file on `from` as far as it may, never more: no set-ID bit without the owner,
// what group and others share without the group, the owner alone without the attributes. Whether
// `to` then shows all the file's access, whatever calls a file system that keeps no owner or mode
// (FAT, exFAT) refused: there is nothing of them to lose.
bool GiveAccess(int from, int to)
{
    struct stat file, made;
    if (::fstat(from, &file) != 0)
        return false; // the writer's alone, as made
    if (::fchown(to, file.st_uid, file.st_gid) != 0) {
        ::fchown(to, file.st_uid, gid_t(-1));
        ::fchown(to, uid_t(-1), file.st_gid);
    }
    const bool known = ::fstat(to, &made) == 0;
    const bool owned = known && made.st_uid == file.st_uid;
    const bool grouped = known && made.st_gid == file.st_gid;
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
    // Last: an ACL given sets the mode's permissions, and the mode given bounds the ACL's.
    ::fchmod(to, mode);
    return owned && grouped && attributes && ::fstat(to, &made) == 0 && (made.st_mode & 07777) == (file.st_mode & 07777);
}

// Makes sure of room for `length` bytes in the file on `fd` before its old text is written over:
// the part past its old end is allocated, or where the file system allocates nothing ahead,
// written with zeros. False with errno (the file cut back to its old end) where there is no room.
bool ReserveRoom(int fd, std::size_t length)
{
    struct stat file;
    if (::fstat(fd, &file) != 0)
        return false;
    const off_t end = file.st_size, grown = off_t(length) - end;
    if (grown <= 0 || ::fallocate(fd, 0, end, grown) == 0)
        return true;
    // The zeros take no more memory than the new text already does.
    const bool reserved = (errno == EOPNOTSUPP || errno == ENOSYS) &&
                          WriteAll(fd, std::string(std::size_t(grown), '\0'), end) && ::fsync(fd) == 0;
    if (!reserved) {
        const int error = errno;
        ::ftruncate(fd, end);
        errno = error;
    }
    return reserved;
}

} // namespace

ReplacedFile::ReplacedFile(std::string path, std::string content)
    : path_(std::move(path)), content_(std::move(content))
{
}

ReplacedFile::~ReplacedFile()
{
    letGoOfOld();
    for (const int fd : {fd_, folder_})
        if (fd >= 0)
            ::close(fd);
}

// Opens the folder of the file path_ names, following symbolic links as the system does (up to 40),
// so that a name made beside the file never makes a path too long; a dangling link names the file
// it would make.
bool ReplacedFile::openFolder()
{
    if (path_.empty()) {
        errno = ENOENT;
        return false;
    }
    folder_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string path = path_;
    for (int links = 0; folder_ >= 0; ++links) {
        const std::size_t slash = path.rfind('/');
        name_ = path.substr(slash + 1); // all of it where it has no slash
        if (name_.empty())
            name_ = ".";
        if (slash != std::string::npos) {
            const std::string folder = path.substr(0, slash + 1);
            const int opened = ::openat(folder_, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (opened < 0)
                return false;
            ::close(folder_);
            folder_ = opened;
            folderPath_ = folder[0] == '/' ? folder : folderPath_ + folder;
        }
        char target[PATH_MAX];
        const ssize_t size = ::readlinkat(folder_, name_.c_str(), target, sizeof target);
        if (size < 0)
            return true; // no link (or nothing there yet): the lookups that follow say which
        if (std::size_t(size) == sizeof target || links == 40) {
            errno = std::size_t(size) == sizeof target ? ENAMETOOLONG : ELOOP;
            return false;
        }
        path.assign(target, std::size_t(size));
    }
    return false;
}

bool ReplacedFile::stage()
{
    const int named = NamedDescriptor(path_);
    if (named >= 0) {
        fd_ = DuplicateForWriting(named);
        inPlace_ = true;
        regular_ = false;
        return fd_ >= 0 || failure_.set(FileWriteFailure::Opening);
    }
    if (!openFolder())
        return failure_.set(FileWriteFailure::Opening);
    const char* name = name_.c_str();
    struct stat old;
    if (::fstatat(folder_, name, &old, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return failure_.set(FileWriteFailure::Opening);
        RemoveLeftovers(folder_, name_, -1);
        return stageTemporary();
    }
    existed_ = true;
    // Opened for writing however it is written (a folder fails with EISDIR), and for reading its
    // old text where the writer may.
    regular_ = S_ISREG(old.st_mode);
    readable_ = regular_;
    const int flags = O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    fd_ = ::openat(folder_, name, (regular_ ? O_RDWR : O_WRONLY) | flags);
    if (fd_ < 0 && errno == EACCES && regular_) {
        readable_ = false;
        fd_ = ::openat(folder_, name, O_WRONLY | flags);
    }
    if (fd_ < 0)
        return failure_.set(FileWriteFailure::Opening);
    // Renaming over a file with other names would part it from them; a second name a killed
    // writer left it is none. A text that did not go in whole fails; a refused rename leaves the
    // way in place.
    if (regular_) {
        RemoveLeftovers(folder_, name_, fd_);
        ::fstat(fd_, &old);
    }
    if (regular_ && old.st_nlink == 1 && stageTemporary())
        return true;
    return failure_.stage == FileWriteFailure::Opening && stageInPlace();
}

// Refused, for a write in place, where the folder takes no new file or access is not given whole.
bool ReplacedFile::stageTemporary()
{
    // A new file as the system makes one; a replacement the writer's alone until given access.
    const int fd = temporary_.create(folder_, name_, ".", existed_ ? 0600 : 0666);
    const bool given = fd >= 0 && (!existed_ || GiveAccess(fd_, fd));
    if (given && WriteAll(fd, content_) && ::fsync(fd) == 0)
        return true;
    failure_.set(given ? FileWriteFailure::Writing : FileWriteFailure::Opening);
    temporary_.remove();
    return false;
}

// Locked until the commit is over, so that another writer waits and the old text read is the one
// replaced. A write in place begins only with a whole copy of that text: where none can be made,
// it is refused, the file untouched. A file one may not read has no old text to keep.
bool ReplacedFile::stageInPlace()
{
    inPlace_ = true;
    if (!regular_)
        return true;
    if (!LockFile(fd_, path_, lock_) || (readable_ && !ReadWhole(fd_, old_)))
        return failure_.set(FileWriteFailure::Writing);
    return !readable_ || makeCopy() || failCopy();
}

bool ReplacedFile::failCopy()
{
    failure_.set(FileWriteFailure::Writing);
    const std::string folder = folderPath_.size() > 1 ? folderPath_.substr(0, folderPath_.size() - 1) : folderPath_;
    failure_.uncopied = name_ + " in " + (folder.empty() ? "." : folder);
    return false;
}

// The old text in a file of its own beside the file, with what of the file's access it may before
// the text goes in, not yet named; false with errno.
bool ReplacedFile::makeCopy()
{
    const int copy = copy_.create(folder_, name_, ".old-");
    if (copy < 0)
        return false;
    GiveAccess(fd_, copy);
    if (WriteAll(copy, old_) && ::fsync(copy) == 0)
        return true;
    const int error = errno;
    copy_.remove();
    errno = error;
    return false;
}

// Gives the whole copy its name ("name.old-XXXXXX"), to last a power loss as the new text will,
// held locked while the name is the writer's; false with errno, the copy then gone.
bool ReplacedFile::nameCopy()
{
    if (!copy_.link()) {
        const int error = errno;
        copy_.remove();
        errno = error;
        return false;
    }
    oldName_ = copy_.name();
    oldHeld_ = ::fcntl(copy_.fd(), F_DUPFD_CLOEXEC, 0);
    copy_.release();
    SyncFolder(folder_);
    return true;
}

bool ReplacedFile::keep()
{
    if (inPlace_ || !existed_) {
        unkept_ = inPlace_ && !readable_;
        return !inPlace_ || !readable_ || nameCopy() || failCopy();
    }
    // The second name is held through the file's lock; one another holds gets a copy instead.
    if (LockAsOwn(fd_))
        oldName_ = LinkUnderOwnName(folder_, name_, ".old-");
    if (!oldName_.empty())
        oldHeld_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    else
        ::flock(fd_, LOCK_UN);
    unkept_ = oldName_.empty() && !readable_;
    if (!oldName_.empty() || unkept_)
        return true;
    return (ReadWhole(fd_, old_) && makeCopy() && nameCopy()) || failCopy();
}

std::string ReplacedFile::leaveOld()
{
    const std::string kept = oldName_.empty() ? std::string() : folderPath_ + oldName_;
    oldName_.clear();
    letGoOfOld();
    return kept;
}

void ReplacedFile::dropOld()
{
    if (!oldName_.empty())
        ::unlinkat(folder_, oldName_.c_str(), 0);
    oldName_.clear();
    letGoOfOld();
}

void ReplacedFile::letGoOfOld()
{
    if (oldHeld_ < 0)
        return;
    ::flock(oldHeld_, LOCK_UN);
    ::close(oldHeld_);
    oldHeld_ = -1;
}

bool ReplacedFile::commit()
{
    if (!inPlace_)
        return commitRename();
    return regular_ ? commitInPlace() : commitDevice();
}

bool ReplacedFile::commitRename()
{
    return temporary_.renameOver(name_) || failure_.set(FileWriteFailure::Writing);
}

// The copy named first (replaced with others, it is already); one that cannot be named refuses the
// write, the file untouched. Without a copy (a file one may not read), the room for the new text
// is made sure of first, or the write refused, the file untouched. A new text that does not go in
// whole (a full disk when it is the longer) has the old one written back, in the room it had;
// where that fails too, the copy stays for good. Replaced with others, the copy stays until all
// are in.
bool ReplacedFile::commitInPlace()
{
    const bool ready = readable_ ? !oldName_.empty() || nameCopy() || failCopy()
                                 : ReserveRoom(fd_, content_.size()) || failure_.set(FileWriteFailure::Writing);
    if (!ready) {
        lock_.reset();
        return false;
    }
    const bool written = WriteWhole(fd_, content_);
    if (!written) {
        failure_.set(FileWriteFailure::Writing);
        if (readable_ && WriteWhole(fd_, old_))
            dropOld();
        else
            failure_.keptIn = leaveOld();
    } else if (!undoable_) {
        dropOld();
    }
    lock_.reset();
    return written;
}

bool ReplacedFile::commitDevice()
{
    FlushProgramOutput();
    const bool written = WriteAll(fd_, content_) || failure_.set(FileWriteFailure::Writing);
    const bool closed = CloseChecked(fd_);
    fd_ = -1;
    return written && (closed || failure_.set(FileWriteFailure::Writing));
}

std::string ReplacedFile::undo()
{
    if (!inPlace_) {
        if (!oldName_.empty() && ::renameat(folder_, oldName_.c_str(), folder_, name_.c_str()) == 0)
            oldName_.clear();
        else if (undoable_ && !existed_)
            ::unlinkat(folder_, name_.c_str(), 0);
        return leaveOld();
    }
    // A file another process holds locked all the while keeps the new text it may be writing.
    const bool putBack = readable_ && LockFile(fd_, path_, lock_) && WriteWhole(fd_, old_);
    lock_.reset();
    if (!putBack)
        return leaveOld();
    dropOld();
    return std::string();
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
    // Held from the first old text kept to the last one taken off, so that a signal ends the
    // program with all the files old or all new, and no old text beside a new file.
    const InterruptsHeld held;
    // Every old text that can be kept is before any file changes. Those written in place go first,
    // then the renames, the one step that rarely fails; a file whose old text cannot be kept comes
    // last, once no other can fail.
    ReplacedFile* failed = nullptr;
    for (const auto& file : files)
        if (!failed && !file->keep())
            failed = file.get();
    std::vector<ReplacedFile*> committed;
    for (const bool unkept : {false, true})
        for (const bool inPlace : {true, false})
            for (const auto& file : files) {
                if (failed || file->unkept_ != unkept || file->inPlace() != inPlace)
                    continue;
                if (file->commit())
                    committed.push_back(file.get());
                else
                    failed = file.get();
            }
    // An old text that could not be put back stays where it was kept, and the failure names it.
    for (auto done = committed.rbegin(); failed && done != committed.rend(); ++done)
        if (const std::string kept = (*done)->undo(); !kept.empty()) {
            std::string& keptIn = failed->failure_.keptIn;
            keptIn += (keptIn.empty() ? "" : ", ") + kept;
        }
    for (const auto& file : files)
        file->dropOld();
    return failed;
}
