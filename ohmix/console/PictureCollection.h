#ifndef OHMIX_PICTURE_COLLECTION_H
#define OHMIX_PICTURE_COLLECTION_H

#include "PictureFinder.h"

// The 16 pictures (22 x 22 pixels, transparent background), served under
// their file names, ended by an entry with no name.
extern const PictureEntry PictureTable[];

// The window icon: 16 x 18 pixels, 11 colours.
extern const char* const WindowIconXpm[];

#endif
