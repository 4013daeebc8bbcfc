#ifndef OHMIX_FILES_OLDTEXTCOPY_H
#define OHMIX_FILES_OLDTEXTCOPY_H

#include <string>

#include "UnnamedFile.h"

// The copy of a file's old text beside it while the file is written in
// place, so that a write cut short loses neither text. It is filled and
// synced without a name (see UnnamedFile.h) and named "name.old-XXXXXX"
// only then, whole.
//
// Before any of the text goes in, the copy has the file's owner, group,
// mode and extended attributes (its ACL among them) as far as the writer
// may give them, so that it gives no one more than the file does: where the
// owner cannot be given, no set-user-ID or set-group-ID bit; where the
// group cannot, its group and others both get only what the file gave both
// its group and others; where an attribute cannot be given, only its owner
// gets access; where the file cannot be looked at, it stays the writer's
// alone (mode 0600).
class OldTextCopy {
public:
    // Copies `text`, the content of the file open on `file` and named
    // `name` in the open `folder`; false (no copy) where the folder takes
    // no new file, has no room for the copy or its mode cannot be set.
    bool make(int folder, const std::string& name, int file, const std::string& text);
    // Names the whole copy; false (no copy) where it cannot be.
    bool show();
    bool shown() const { return !copy_.name().empty(); }
    // Its name in the folder.
    const std::string& name() const { return copy_.name(); }
    // Leaves it where it is, for good.
    void release() { copy_.release(); }
    void remove() { copy_.remove(); }

private:
    UnnamedFile copy_;
    int folder_ = -1; // the caller's, while the copy exists
};

#endif
