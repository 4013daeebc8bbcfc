#ifndef OHMIX_PICTURE_COLLECTION_H
#define OHMIX_PICTURE_COLLECTION_H

// One picture of the collection: the file name it is served under and its
// rows as XPM text (22 x 22 pixels, transparent background).
struct PictureEntry {
    const char* name;
    const char* const* xpm;
};

// The 16 pictures, ended by an entry with no name.
extern const PictureEntry PictureTable[];

// The window icon: 16 x 18 pixels, 11 colours.
extern const char* const WindowIconXpm[];

#endif
