#ifndef OHMIX_EDITOR_EDITORPICTUREDATA_H
#define OHMIX_EDITOR_EDITORPICTUREDATA_H

// One tool-bar picture: its name and its rows as XPM text.
struct EditorPicture {
    const char* name;
    const char* const* xpm;
};

// The tool-bar pictures, ended by an entry with no name.
extern const EditorPicture EditorPictureTable[];
// 16 x 18.
extern const char* const EditorWindowIconXpm[];

#endif
