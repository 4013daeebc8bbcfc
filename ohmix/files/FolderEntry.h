#ifndef OHMIX_FILES_FOLDERENTRY_H
#define OHMIX_FILES_FOLDERENTRY_H

#include <string>

#include <unistd.h>

// The file a path names, as its folder (opened once, so that a name made
// beside the file never makes a path too long) and its name there. Symbolic
// links are followed as the system follows them, up to 40 in a chain; the
// file need not exist (a dangling link names the file it would make).
class FolderEntry {
public:
    FolderEntry() = default;
    ~FolderEntry() { ::close(folder_); }
    FolderEntry(const FolderEntry&) = delete;
    FolderEntry& operator=(const FolderEntry&) = delete;

    // Opens the folder of the file `path` names; false with errno (ELOOP
    // past 40 links).
    bool open(const std::string& path);
    // The folder (O_PATH) and the file's name in it ("." after a slash).
    int folder() const { return folder_; }
    const std::string& name() const { return name_; }
    // The path of `name` in the folder, as the caller's path leads there.
    std::string pathOf(const std::string& name) const { return folderPath_ + name; }

private:
    bool enter(const std::string& path);

    int folder_ = -1;
    std::string folderPath_; // ends in '/', empty for the current folder
    std::string name_;
};

#endif
