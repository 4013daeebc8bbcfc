#ifndef OHMIX_FILES_REPLACEDFILE_H
#define OHMIX_FILES_REPLACEDFILE_H

#include <memory>
#include <string>
#include <vector>

#include "FileLock.h"
#include "FileWriteFailure.h"
#include "UnnamedFile.h"

// A file given a new text whole or not at all. stage() writes the text to an UnnamedFile beside the
// file (beside the end of a chain of symbolic links, which stay links) with the old file's access
// (0666 less the umask for a new file), and commit() renames it over the file. A folder, and a file
// the writer may not open for writing, are refused. Where a rename would lose something (other
// hard links, access that cannot be given whole, a folder that takes no new file), it is written in
// place under its lock (FileLock.h), its old text kept beside it as "name.old-XXXXXX" until the new
// text is on the disk, or left and named in the failure where neither text could be put whole into
// the file. A device, a pipe and a descriptor the program has open (Descriptors.h) are written as
// they stand. Destroyed before its commit, it leaves the file as it was.
class ReplacedFile {
public:
    ReplacedFile(std::string path, std::string content);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Prepares the new text; false (see failure()) when it cannot be.
    bool stage();
    // Puts the text staged by a stage() that succeeded in place; false (see failure()) when it did
    // not get there whole, the file then holding its old text (but where written in place without
    // leave to read it).
    bool commit();
    // After a commit, puts the old file back where ReplaceTogether kept it (a new one goes), or
    // writes the old text back, under its lock, into a file written in place where it was read.
    void undo();
    // Whether commit() writes the file itself rather than renaming.
    bool inPlace() const { return inPlace_; }
    const std::string& path() const { return path_; }
    const FileWriteFailure& failure() const { return failure_; }

private:
    bool fail(FileWriteFailure::Stage stage);
    bool openFolder();
    bool enter(const std::string& path);
    bool stageTemporary();
    bool stageInPlace();
    bool commitRename();
    bool commitInPlace();
    bool commitDevice();
    friend ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

    std::string path_;
    std::string content_;
    int folder_ = -1;        // of the file a chain of symbolic links ends at (O_PATH)
    std::string folderPath_; // ends in '/', empty for the current folder
    std::string name_;       // of the file in it, "." after a slash
    UnnamedFile temporary_; // the new text, renamed at the commit
    UnnamedFile copy_;      // the old text, while written in place
    std::string old_;
    int fd_ = -1;           // the file itself, as found at the stage
    FileLock lock_;
    bool inPlace_ = false;
    bool regular_ = true;
    bool readable_ = false; // with its old text read
    bool existed_ = false;
    bool undoable_ = false; // replaced with others, the old file kept
    std::string oldName_;   // where it is kept
    FileWriteFailure failure_;
};

// Stages and commits one file; false with the failure when it was not replaced.
bool ReplaceFile(const std::string& path, std::string content,
                 FileWriteFailure* failure = nullptr);

// Replaces all the files or none: every one is staged before any is committed, the ones written
// in place first, and a failure undoes those already committed. A renamed file's old file is kept
// under a second name ("name.old-XXXXXX"), where its file system takes one, until all are in place.
// Returns the file that failed, nullptr when all were replaced.
ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

#endif
