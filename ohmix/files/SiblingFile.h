#ifndef OHMIX_FILES_SIBLINGFILE_H
#define OHMIX_FILES_SIBLINGFILE_H

#include <string>
#include <vector>

// A new file in the folder of another and named after it, for a writer to
// stage a replacement or keep an old content in: removed when destroyed or
// when SIGINT, SIGTERM or SIGHUP ends the program (see InterruptCleanup.h),
// unless renamed, released or marked kept.
class SiblingFile {
public:
    SiblingFile() = default;
    ~SiblingFile() { remove(); }
    SiblingFile(const SiblingFile&) = delete;
    SiblingFile& operator=(const SiblingFile&) = delete;

    // Makes the file in the open `folder`, mode 0600, named `lead` + the
    // other file's `name` + `tail` + six random characters; a name too long
    // for the folder's limit on names is cut, to whole UTF-8 characters,
    // and followed by '~' and eight hexadecimal digits of a hash of the
    // whole. Its open descriptor, or -1 with errno.
    int create(int folder, const std::string& name, const char* lead, const char* tail);
    // The names in the open `folder` that create() with these arguments
    // may have made, whatever file has them; none where the folder cannot
    // be read.
    static std::vector<std::string> namesMade(int folder, const std::string& name, const char* lead,
                                              const char* tail);
    bool exists() const { return !name_.empty(); }
    // Its name in the folder.
    const std::string& name() const { return name_; }

    // While kept, an interruption leaves the file (it holds the only copy).
    void keepOnInterrupt(bool kept);
    // Renames it over `to` in its folder; false with errno, the file then
    // still there.
    bool renameOver(const std::string& to);
    // Drops the lead of a name that starts with '.', replacing no file;
    // false with errno, the file then still under its hidden name.
    bool unhide();
    // Leaves it where it is, for good.
    void release();
    void remove();

private:
    int folder_ = -1; // its own descriptor of the folder, while it exists
    std::string name_;
    int slot_ = -1;
};

#endif
