#ifndef OHMIX_FILES_REPLACEDFILE_H
#define OHMIX_FILES_REPLACEDFILE_H

#include <memory>
#include <string>
#include <vector>

#include "FileLock.h"
#include "FileWriteFailure.h"
#include "FolderEntry.h"
#include "UnnamedFile.h"

// A file given a new text whole or not at all, in two steps. stage() refuses
// a folder and a file the writer may not write (as opening it for writing
// decides), and writes the text to an UnnamedFile beside the file (beside
// the target of a symbolic link, which stays a link) with the old file's
// owner, group, mode and extended attributes (see FileAccess.h) or, for a
// new file, 0666 less the umask; commit() renames it over the file.
//
// The file is written in place instead where the rename would lose
// something: it has other hard links, its owner or an attribute cannot be
// given to the new file, or its folder takes no new file. It is then locked
// (see FileLock.h) from the stage to the end of the commit, and its old text,
// read at the stage, is copied beside it into a file that gives no one more;
// the commit names the whole copy "name.old-XXXXXX", writes the new text
// and, once that is on the disk, removes the copy, so that a write killed at
// any point loses neither text. Where the new text does not go in whole, the
// old one is written back; where that fails too, the copy stays and the
// failure names it. Without room for the copy, or leave to read the file, it
// is written without one.
//
// A device or a pipe is written as it stands, and a descriptor the program
// has open (see Descriptors.h) through that descriptor, after the program's
// buffered output. Destroyed before its commit, it leaves the file as it was
// and nothing beside it.
class ReplacedFile {
public:
    ReplacedFile(std::string path, std::string content);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Prepares the new text; false (see failure()) when it cannot be.
    bool stage();
    // Puts the staged text in place; false (see failure()) when it did not
    // get there whole, the file then holding its old text (but for a file
    // written in place that could not be read).
    bool commit();
    // After a commit, puts the old text back (a file replaced with others
    // that then failed): a renamed file gets its old file back (a new one
    // goes) where ReplaceTogether kept it; a file written in place has its
    // old text written back, but for a device, a file that could not be read
    // or one another process holds locked past the wait.
    void undo();
    // Whether commit() writes the file itself rather than renaming.
    bool inPlace() const { return inPlace_; }
    const std::string& path() const { return path_; }
    const FileWriteFailure& failure() const { return failure_; }

private:
    enum class Temporary { Staged, Refused, Failed };

    bool fail(FileWriteFailure::Stage stage);
    Temporary stageTemporary();
    bool stageInPlace();
    bool commitRename();
    bool commitInPlace();
    bool commitDevice();
    friend ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

    std::string path_;
    std::string content_;
    FolderEntry target_;    // the file a chain of symbolic links ends at
    UnnamedFile temporary_; // the new text, renamed at the commit
    UnnamedFile copy_;      // the old text, while written in place
    std::string old_;       // the text a commit in place replaces
    int fd_ = -1;           // the file itself, as found at the stage
    FileLock lock_;         // on fd_, while written in place
    bool inPlace_ = false;
    bool regular_ = true;
    bool readable_ = false; // in place, with the old text read
    bool existed_ = false;
    bool undoable_ = false; // replaced with others: the old file is kept
    std::string oldName_;   // the old file's name while kept so
    FileWriteFailure failure_;
};

// Stages and commits one file; false with the failure when it was not
// replaced.
bool ReplaceFile(const std::string& path, std::string content,
                 FileWriteFailure* failure = nullptr);

// Replaces all the files or none: every one is staged before any is
// committed, the ones written in place first, and a failure undoes those
// already committed. A renamed file's old file is kept under a second name
// ("name.old-XXXXXX"), where its file system takes one, until all are in
// place. Returns the file that failed, nullptr when all were replaced.
ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

#endif
