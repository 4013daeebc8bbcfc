#ifndef OHMIX_FILES_REPLACEDFILE_H
#define OHMIX_FILES_REPLACEDFILE_H

#include <memory>
#include <string>
#include <vector>

#include "FileLock.h"
#include "FileWriteFailure.h"
#include "UnnamedFile.h"

// A file given a new text whole or not at all: stage() writes it to an UnnamedFile beside the file
// (at the end of its symbolic links) with the old file's access, commit() renames it over the file.
// Where a rename would lose something (other hard links, access not given whole, a folder that
// takes no new file), it is written in place under its lock, the old text kept as "name.old-XXXXXX"
// until the new is on the disk (left, and named in the failure, where neither went in whole); a
// write in place whose copy cannot be made whole and named is refused, the file untouched.
// Devices, pipes and the program's descriptors are written as they stand; a folder is refused.
// What writers killed before their end left beside the file, where the stage can prove it theirs
// (see RemoveLeftovers), goes first. Destroyed before its commit, it leaves the file as it was.
class ReplacedFile {
public:
    ReplacedFile(std::string path, std::string content);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Prepares the new text; false (see failure()) when it cannot be.
    bool stage();
    // Puts the staged text in place; false (see failure()) when it did not get there whole, the
    // file then holding its old text where that could be read.
    bool commit();
    // After a commit, puts the old file back where ReplaceTogether kept it (a new one goes), or
    // writes the old text back, under its lock, into a file written in place where it was read.
    // Where that fails, the path where the old text stays, for good; else empty.
    std::string undo();
    // Whether commit() writes the file itself rather than renaming.
    bool inPlace() const { return inPlace_; }
    const std::string& path() const { return path_; }
    const FileWriteFailure& failure() const { return failure_; }

private:
    bool openFolder();
    bool stageTemporary();
    bool stageInPlace();
    bool makeCopy();
    bool nameCopy();
    // Fails the write for want of a copy of the old text, the failure naming the file and folder.
    bool failCopy();
    // Before any of the files replaced together changes: keeps the old text under a name of its
    // own (the copy of one written in place; a second name of the old file, or where the file
    // system gives none, a whole copy of its text), or leaves the file for the last round where it
    // cannot be kept (unkept_); false with the failure where a copy cannot be made.
    bool keep();
    // The path of the old text kept, left there for good; empty where none is kept.
    std::string leaveOld();
    // Takes off the name that kept the old text.
    void dropOld();
    // Lets go of the lock that holds the old text's name as the writer's.
    void letGoOfOld();
    bool commitRename();
    bool commitInPlace();
    bool commitDevice();
    friend ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

    std::string path_;
    std::string content_;
    int folder_ = -1;        // where a chain of symbolic links ends (O_PATH)
    std::string folderPath_; // ends in '/', empty for the current folder
    std::string name_;       // of the file in it, "." after a slash
    UnnamedFile temporary_;  // the new text, renamed at the commit
    UnnamedFile copy_;       // the old text, until named
    std::string old_;        // read where it is copied
    int fd_ = -1;            // the file itself, as found at the stage
    FileLock lock_;
    bool inPlace_ = false;
    bool regular_ = true;
    bool readable_ = false;  // opened for reading its old text
    bool existed_ = false;
    bool undoable_ = false;  // replaced with others, the old text kept until all are in
    bool unkept_ = false;    // replaced with others, its old text with nowhere to be kept
    std::string oldName_;    // where the old text is kept in the folder: a link, or the copy
    int oldHeld_ = -1;       // on the file under oldName_, holding it locked
    FileWriteFailure failure_;
};

// Stages and commits one file; false with the failure when it was not replaced.
bool ReplaceFile(const std::string& path, std::string content, FileWriteFailure* failure = nullptr);

// Replaces all the files or none: all are staged, and every old text kept as "name.old-XXXXXX" (a
// second name of the old file, or where the file system gives none, a whole copy of its text),
// before any is committed; a failure undoes those committed, and an old text that cannot be put
// back stays where it was kept, named in the failure. A file whose old text cannot be kept (a
// device, a file one may not read that can have no second name) is committed last. SIGINT, SIGTERM
// and SIGHUP wait until the commit is over. The file that failed, nullptr when all were replaced.
ReplacedFile* ReplaceTogether(const std::vector<std::unique_ptr<ReplacedFile>>& files);

#endif
