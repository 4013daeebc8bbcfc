#ifndef OHMIX_PICTURES_H
#define OHMIX_PICTURES_H

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>

struct PictureEntry;

// Builds the picture of that name (exact match, letter case included) from a
// table ended by an entry with no name; a null image when it has none.
QImage FindPicture(const PictureEntry* table, const QString& name);
// The same in the collection.
QImage FindPicture(const QString& name);

// Serves the collection's pictures by file name ("filenew.xpm"), building
// each one the first time it is asked for.
class MimeSourceFactory_kavrin {
public:
    QImage data(const QString& name);

private:
    QHash<QString, QImage> built;
};

// The program's one picture source.
MimeSourceFactory_kavrin& PictureSource();

QIcon PictureIcon(const QString& name);

// The console's and the script editor's window icon.
QIcon WindowIcon();

#endif
