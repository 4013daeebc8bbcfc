#ifndef OHMIX_PICTURE_FINDER_H
#define OHMIX_PICTURE_FINDER_H

#include <QImage>
#include <QString>

// One picture of a table compiled into the program: the name it is found
// under and its rows as XPM text.
struct PictureEntry {
    const char* name;
    const char* const* xpm;
};

// Builds the picture of that name (exact match, letter case included) from a
// table ended by an entry with no name; a null image when it has none.
QImage FindPicture(const PictureEntry* table, const QString& name);

#endif
