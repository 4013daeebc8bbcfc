/*
 * Scans entries in order, converting each name from UTF-8; the first match wins.
 */
#include "PictureFinder.h"

QImage FindPicture(const PictureEntry* table, const QString& name)
{
    for (const PictureEntry* entry = table; entry->name; ++entry)
        if (QString::fromUtf8(entry->name) == name)
            return QImage(entry->xpm);
    return QImage();
}
