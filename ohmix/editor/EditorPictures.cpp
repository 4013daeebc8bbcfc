#include "EditorPictures.h"

#include <cstring>

#include <QPixmap>

#include "EditorPictureData.h"

QIcon EditorIcon(const char* name)
{
    for (const EditorPicture* entry = EditorPictureTable; entry->name; ++entry)
        if (std::strcmp(entry->name, name) == 0)
            return QIcon(QPixmap(entry->xpm));
    return QIcon();
}

QIcon EditorWindowIcon() { return QIcon(QPixmap(EditorWindowIconXpm)); }
