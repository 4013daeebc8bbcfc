#ifndef OHMIX_FILES_REPLACEDFILE_H
#define OHMIX_FILES_REPLACEDFILE_H

#include <memory>
#include <string>
#include <vector>

#include "FileLock.h"
#include "FileWriteFailure.h"
#include "FolderEntry.h"
#include "OldTextCopy.h"
#include "UnnamedFile.h"

// A file given a new content whole or not at all, in two steps.
//
// A file the caller may not write (as opening it for writing would decide:
// a read-only file of one's own, unless one is root) is refused whatever
// the way it would be written, and a folder is refused. stage() writes the
// content to a new file beside the file (beside the target of a symbolic
// link, which stays a link) that has no name yet (see UnnamedFile.h), with
// the old file's owner, mode and extended attributes (its ACL among them)
// or, for a new file, the mode the umask leaves of 0666; commit() renames
// it over the file. Every step works relative to the file's folder, opened
// once, so a file is written wherever the system takes its path. The file
// is written in place instead when that rename would lose something: it has
// other hard links, its owner or one of its extended attributes cannot be
// given to the new file, or its folder takes no new file. In place, the
// file is locked (see FileLock.h) from the stage to the end of the commit,
// so that two writers take turns; one that another process holds locked
// past the wait is not written (EWOULDBLOCK). The old content is read at
// the stage and copied to a file beside it that gives no one more than the
// file does (see OldTextCopy.h); the commit names the whole copy
// "name.old-XXXXXX", writes the new content into the file and, once that is
// on the disk, removes the copy, so that a write killed at any point loses
// neither text. The old content is written back when the new one does not
// go in whole, and where that fails too the copy stays and the failure
// names it. Where the folder takes no new file or has no room for the copy,
// the write in place goes on without it, and a file one may write but not
// read has no old content to fall back on. Something other than a regular
// file (a device, a pipe) is written as it stands, and so is a descriptor
// the program has open, named as DescriptorPath.h says ("/dev/stdout"):
// through that descriptor, after the program's buffered output. Destroyed
// before its commit, it leaves the file as it was and nothing beside it.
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
    // After a commit, puts the old content back (a file replaced with
    // others that then failed): a renamed file gets its old file back (a new
    // one goes) where ReplaceTogether kept it; a file written in place has
    // its old content written back, but for a device, a file that could not
    // be read or one another process holds locked past the wait.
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
    bool commitRename();
    bool commitInPlace();
    bool commitDevice();
    void closeInPlace();
    friend ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

    std::string path_;
    std::string content_;
    FolderEntry target_;    // the file a chain of symbolic links ends at
    UnnamedFile temporary_; // staged, not yet renamed
    OldTextCopy backup_;    // the old content, while written in place
    std::string old_;       // the content a commit in place replaces
    int fd_ = -1;           // the file itself, written at commit
    FileLock lock_;         // on fd_, while it is open
    bool inPlace_ = false;
    bool regular_ = true;
    bool readable_ = false; // in place, with the old content read
    bool staged_ = false;
    bool existed_ = false;  // a file was there to replace
    bool undoable_ = false; // replaced with others, so renamed keeping the old file
    std::string oldName_;   // the old file's name while kept so
    FileWriteFailure failure_;
};

// Stages and commits one file; false with the failure when it was not
// replaced.
bool ReplaceFile(const std::string& path, std::string content, FileWriteFailure* failure = nullptr);

// Replaces all the files or none: every one is staged before any is
// committed, the ones written in place first, and a failure undoes those
// already committed. A renamed file's old file is kept under its copy's
// name ("name.old-XXXXXX") until all are in place, to be put back, where
// its file system takes a second name. Returns
// the file that failed, nullptr when all were replaced.
ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

#endif
