#include "Pictures.h"

#include "PictureCollection.h"

#include <QPixmap>

QImage FindPicture(const PictureEntry* table, const QString& name)
{
    for (const PictureEntry* entry = table; entry->name; ++entry)
        if (QString::fromUtf8(entry->name) == name)
            return QImage(entry->xpm);
    return QImage();
}

QImage FindPicture(const QString& name) { return FindPicture(PictureTable, name); }

QImage MimeSourceFactory_kavrin::data(const QString& name)
{
    const auto found = built.constFind(name);
    if (found != built.constEnd())
        return found.value();
    const QImage image = FindPicture(name);
    if (!image.isNull())
        built.insert(name, image);
    return image;
}

MimeSourceFactory_kavrin& PictureSource()
{
    static MimeSourceFactory_kavrin source;
    return source;
}

QIcon PictureIcon(const QString& name)
{
    return QIcon(QPixmap::fromImage(PictureSource().data(name)));
}

QIcon WindowIcon()
{
    static const QImage icon(WindowIconXpm);
    return QIcon(QPixmap::fromImage(icon));
}
