#ifndef OHMIX_FILES_FILEACCESS_H
#define OHMIX_FILES_FILEACCESS_H

// How much of an old file's access a new one got.
enum class Access { Whole, Narrowed, Unset };

// Gives `to`, a new file of the writer's, the owner, group, extended
// attributes (its ACL among them) and mode of the file open on `from`, as
// far as the writer may, so that no one gets more from it than from the
// file: where the owner cannot be given, no set-user-ID or set-group-ID bit;
// where the group cannot, its group and others both get only what the file
// gave both; where an attribute cannot be given (a trusted. or security. one
// the writer may not set, or one its file system has no place for), only its
// owner gets access. Whole where all was given, Narrowed where `to` gives
// less, Unset where its mode could not be set.
Access GiveAccess(int from, int to);

#endif
