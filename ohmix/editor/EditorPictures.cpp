/*
 * Turns the compiled-in XPM pictures into icons: tool-bar pictures by name, and the window icon.
 */
#include "EditorPictures.h"

#include <QPixmap>

#include "EditorPictureData.h"
#include "PictureFinder.h"

QIcon EditorIcon(const char* name)
{
    const QImage image = FindPicture(EditorPictureTable, QString::fromUtf8(name));
    // An unknown name gives a null image, hence a null icon.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon EditorWindowIcon() { return QIcon(QPixmap(EditorWindowIconXpm)); }
