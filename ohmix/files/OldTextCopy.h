#ifndef OHMIX_FILES_OLDTEXTCOPY_H
#define OHMIX_FILES_OLDTEXTCOPY_H

#include <string>

#include "SiblingFile.h"

// The copy of a file's old text beside it while the file is written in
// place, so that a write cut short loses neither text. It is written under
// a hidden name (".name.old-XXXXXX") and shown as "name.old-XXXXXX" only
// once whole on the disk.
//
// Before any of the text goes in, the copy has the file's owner, group,
// mode and extended attributes (its ACL among them) as far as the writer
// may give them, so that it gives no one more than the file does: where the
// owner cannot be given, no set-user-ID or set-group-ID bit; where the
// group cannot, its group and others both get only what the file gave both
// its group and others; where an attribute cannot be given, only its owner
// gets access; where the file cannot be looked at, it stays the writer's
// alone (mode 0600).
//
// The writer holds the copy locked (flock) while it exists, and until its
// text is whole the copy ends in a mark that names its file, cut off before
// the copy is shown: a hidden copy a killed writer left is thus told from a
// file that merely has such a name, and from a copy another writer fills.
class OldTextCopy {
public:
    OldTextCopy() = default;
    ~OldTextCopy() { remove(); }
    OldTextCopy(const OldTextCopy&) = delete;
    OldTextCopy& operator=(const OldTextCopy&) = delete;

    // Copies `text`, the content of the file open on `file` and named
    // `name` in the open `folder`; false (no copy) where the folder takes
    // no new file, has no room for the copy or its mode cannot be set.
    bool make(int folder, const std::string& name, int file, const std::string& text);
    bool exists() const { return copy_.exists(); }
    // Its name in the folder.
    const std::string& name() const { return copy_.name(); }
    // While kept, an interruption leaves the copy (it holds the only text).
    void keepOnInterrupt(bool kept) { copy_.keepOnInterrupt(kept); }
    // Leaves it where it is, for good.
    void release();
    void remove();

    // Removes the hidden copies of the file open on `file`, named `name` in
    // the open `folder`, that writers killed while copying left: a regular
    // file with no other name, of the file's owner or the caller's, that
    // ends in the mark of `name` and that no writer holds locked. For a
    // caller holding the file's lock, so that no writer of it is at work.
    static void removeLeftovers(int folder, const std::string& name, int file);

private:
    void unlock();

    SiblingFile copy_;
    int fd_ = -1; // on the copy, holding its lock
};

#endif
