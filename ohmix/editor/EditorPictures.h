#ifndef OHMIX_EDITOR_EDITORPICTURES_H
#define OHMIX_EDITOR_EDITORPICTURES_H

#include <QIcon>

// The editor's tool-bar pictures (22 x 22), compiled in as XPM text and
// looked up by name ("filenew", "addbus" ...); a null icon for an unknown
// name.
QIcon EditorIcon(const char* name);
// The editor window's icon (16 x 18).
QIcon EditorWindowIcon();

#endif
