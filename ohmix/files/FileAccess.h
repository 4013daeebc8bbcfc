#ifndef OHMIX_FILES_FILEACCESS_H
#define OHMIX_FILES_FILEACCESS_H

// Gives `to`, a new file of the writer's, the owner, group, extended
// attributes (ACL among them) and mode of the file open on `from` as far as
// the writer may, so that no one gets more from it than from the file: no
// set-ID bit without the owner, group and others only what the file gave
// both without the group, the owner alone without an attribute. False where
// not all of it could be given.
bool GiveAccess(int from, int to);

#endif
