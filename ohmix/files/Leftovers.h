#ifndef OHMIX_FILES_LEFTOVERS_H
#define OHMIX_FILES_LEFTOVERS_H

#include <string>

// Takes off, beside `name` in the open `folder`, the names a writer killed before its end left
// there, where it can prove them its own (made as a writer makes them) and held by no running
// writer (none holds the file locked): unfinished files, and old texts kept that the file on
// `file` (-1 where there is none) now holds, as its own second name or as a whole copy of its
// text. Anything else stays.
void RemoveLeftovers(int folder, const std::string& name, int file);

#endif
