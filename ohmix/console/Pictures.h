#ifndef OHMIX_PICTURES_H
#define OHMIX_PICTURES_H

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>

// The picture of that name in the collection (exact match, letter case
// included); a null image when it has none.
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
