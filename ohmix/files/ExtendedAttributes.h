#ifndef OHMIX_FILES_EXTENDEDATTRIBUTES_H
#define OHMIX_FILES_EXTENDEDATTRIBUTES_H

// Gives the file open on `to` the extended attributes of the one open on
// `from`, its ACL among them (the attribute system.posix_acl_access), and
// takes off those of its own that `from` lacks. False with errno when one
// could not be read, given or taken off (EPERM for a trusted. or security.
// attribute the caller may not set, ENOTSUP where the file system has no
// place for it); nothing to do where the file system of `from` keeps none.
bool CopyExtendedAttributes(int from, int to);

#endif
