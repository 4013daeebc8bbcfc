#ifndef OHMIX_EDITOR_EDITORPICTUREDATA_H
#define OHMIX_EDITOR_EDITORPICTUREDATA_H

#include "PictureFinder.h"

// The tool-bar pictures, named without extension, ended by an entry with no
// name.
extern const PictureEntry EditorPictureTable[];
// 16 x 18.
extern const char* const EditorWindowIconXpm[];

#endif
