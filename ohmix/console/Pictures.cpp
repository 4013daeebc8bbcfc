/*
 * Looks pictures up in the built-in table and caches each image found, by name, in one static
 * source from which the icons are made.
 */
#include "Pictures.h"

#include "PictureCollection.h"

#include <QPixmap>

QImage FindPicture(const QString& name) { return FindPicture(PictureTable, name); }

// A null image is not cached, so an unknown name is looked up again on each call.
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
    // Built from the XPM data once, on the first call.
    static const QImage icon(WindowIconXpm);
    return QIcon(QPixmap::fromImage(icon));
}
