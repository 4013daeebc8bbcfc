#ifndef OHMIX_FILES_REPLACEDFILE_H
#define OHMIX_FILES_REPLACEDFILE_H

#include <memory>
#include <string>
#include <vector>

#include "FileLock.h"
#include "FileWriteFailure.h"
#include "FolderEntry.h"
#include "OldTextCopy.h"
#include "SiblingFile.h"

// A file given a new content whole or not at all, in two steps.
//
// A file the caller may not write (as opening it for writing would decide:
// a read-only file of one's own, unless one is root) is refused whatever
// the way it would be written, and a folder is refused. stage() writes the
// content to a temporary file beside the file (beside the target of a
// symbolic link, which stays a link), hidden (".name.XXXXXX", the name cut
// to the folder's limit on names), with the old file's owner, mode and
// extended attributes (its ACL among them) or, for a new file, the mode the
// umask leaves of 0666; commit() renames it over the file. Every step works
// relative to the file's folder, opened once, so a file is written wherever
// the system takes its path. The file is written in place instead when that
// rename would lose something: it has other hard links, its owner or one of
// its extended attributes cannot be given to the temporary file, or its
// folder takes no temporary file. In place, the file is locked (see
// FileLock.h) from the stage to the end of the commit, so that two writers
// take turns; one that another process holds locked past the wait is not
// written (EWOULDBLOCK). Holding the lock, the writer removes the hidden
// copies (".name.old-XXXXXX") that writers of the file killed while copying
// left, and nothing else (see OldTextCopy.h); without it, none. The old
// content is read and copied to a file beside it, which gives no one more
// than the file does, written hidden and named "name.old-XXXXXX" once it
// is on the disk, which stays until the new content is on the disk, so
// that an interruption loses neither; the old content is written back when
// the new one does not go in whole, and where that fails too the copy stays
// and the failure names it. Where the folder takes no new file or has no room for the copy, the write
// in place goes on without it, and a file one may write but not read has no
// old content to fall back on. Something other than a regular file (a
// device, a pipe) is written as it stands, and so is a descriptor the
// program has open, named as DescriptorPath.h says ("/dev/stdout"): through
// that descriptor, after the program's buffered output. Destroyed before
// its commit, it
// removes its temporary file and the copy, so a failure at any step leaves
// the file as it was. Where the program called
// RemoveTemporariesOnInterrupt(), SIGINT, SIGTERM or SIGHUP removes them
// too, but for a copy that holds the only old content.
class ReplacedFile {
public:
    ReplacedFile(std::string path, std::string content);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Prepares the new content; false (see failure()) when it cannot be.
    bool stage();
    // Puts the staged content in place; false (see failure()) when it did
    // not get there whole, the file then holding its old content (but for
    // a file written in place that could not be read).
    bool commit();
    // After a commit in place, writes the old content back (a file replaced
    // with others that then failed); nothing for a renamed file, a device, a
    // file that could not be read or one another process holds locked past
    // the wait.
    void undo();
    // Whether commit() writes the file itself rather than renaming.
    bool inPlace() const { return inPlace_; }
    const std::string& path() const { return path_; }
    const FileWriteFailure& failure() const { return failure_; }

private:
    enum class Temporary { Staged, Refused, Failed };
    struct Attributes;

    bool fail(FileWriteFailure::Stage stage);
    Temporary stageTemporary(const Attributes* old);
    bool keepAttributes(int fd, const Attributes& old) const;
    bool openDescriptor(int named);
    bool openInPlace(bool regular);
    bool commitInPlace();
    bool commitDevice();
    void closeInPlace();

    std::string path_;
    std::string content_;
    FolderEntry target_;    // the file a chain of symbolic links ends at
    SiblingFile temporary_; // staged, not yet renamed
    OldTextCopy backup_;    // the old content, while written in place
    std::string old_;       // the content a commit in place replaces
    int fd_ = -1;           // the file itself, written at commit
    FileLock lock_;         // on fd_, while it is open
    bool inPlace_ = false;
    bool regular_ = true;
    bool readable_ = false; // in place, with the old content read
    bool staged_ = false;
    FileWriteFailure failure_;
};

// Stages and commits one file; false with the failure when it was not
// replaced.
bool ReplaceFile(const std::string& path, std::string content, FileWriteFailure* failure = nullptr);

// Replaces all the files or none: every one is staged before any is
// committed, and the ones written in place (which put their old content
// back on a failure, also when a later file fails) are committed before the
// renames. Returns the file that failed, nullptr when all were replaced;
// files not committed are left as they were.
ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

#endif
