#ifndef OHMIX_FILES_UNNAMEDFILE_H
#define OHMIX_FILES_UNNAMEDFILE_H

#include <string>

#include <sys/types.h>

#include "InterruptHold.h"

// A new file beside another, named only once its text is whole (O_TMPFILE), so that a killed write
// leaves nothing unfinished under a name; where the file system makes none without a name, or the
// system shows no link to its descriptor through which to name it, it is
// "report.txt.old-x8Yq2W.partial", removed when destroyed or interrupted.
class UnnamedFile {
public:
    UnnamedFile() = default;
    ~UnnamedFile() { remove(); }
    UnnamedFile(const UnnamedFile&) = delete;
    UnnamedFile& operator=(const UnnamedFile&) = delete;

    // Makes the file with `mode` (less the umask) in the open `folder` of `name`, its own name to
    // be `name` (cut where too long), `tail` and six random characters; its fd, or -1 with errno.
    int create(int folder, const std::string& name, const char* tail, mode_t mode = 0600);
    int fd() const { return fd_; }
    // Gives it its own name, replacing no file; false with errno.
    bool link() { return nameAs(stem_); }
    // Puts it in place of `to`, through a hidden name (".report.txt.x8Yq2W") held from signals;
    // false with errno, nothing of it then named.
    bool renameOver(const std::string& to);
    // Its name in the folder, empty while it has none.
    const std::string& name() const { return name_; }
    // Leaves it under its name, for good.
    void release();
    // Takes off its name, if it has one, and closes it.
    void remove();

private:
    bool nameAs(const std::string& stem);

    int folder_ = -1; // its own descriptor of the folder
    int fd_ = -1;
    std::string stem_; // its own name up to the random part
    std::string name_;
    int slot_ = -1; // where the signal handler finds an unfinished file
};

// Gives the file `name` in the open `folder` a second name, made as an UnnamedFile's own with
// `tail`, replacing no file; that name, or empty with errno.
std::string LinkUnderOwnName(int folder, const std::string& name, const char* tail);

// What the name `entry` beside `name` in the open `folder` is among those a writer makes: none of
// them, one of an unfinished file (".partial", or the hidden one of a new text about to be renamed
// over), or one keeping an old text ("name.old-XXXXXX").
enum class OwnName { None, Unfinished, Kept };
OwnName OwnNameOf(int folder, const std::string& name, const std::string& entry);

// Locks the file open on `fd` (flock) without waiting. A writer holds each file it names beside
// another (its unfinished files, the copy or second name keeping an old text) locked while the
// name is its own, so that a later writer can tell a leftover of a killed one. False only where
// another holds the lock; a file system that gives none is no reason to fail.
bool LockAsOwn(int fd);

// Whether `name` in the open `folder` is the file open on `fd`.
bool NamesFile(int folder, const std::string& name, int fd);

// Where the system shows the process's descriptors as links ("/proc/self/fd"), through which a
// file without a name gets one. One folder for the process; a test points it elsewhere to stand
// for a system without /proc.
std::string& DescriptorLinks();

// Catches SIGINT, SIGTERM and SIGHUP (CatchInterrupts), so that they wait for the holds of every
// thread, and then, where the program set no handler of its own, remove the files named unfinished
// and end the program as by default; one that is ignored (nohup) stays ignored.
void RemoveTemporariesOnInterrupt();

#endif
