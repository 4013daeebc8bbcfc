#ifndef OHMIX_FILES_FILEWRITEFAILURE_H
#define OHMIX_FILES_FILEWRITEFAILURE_H

#include <string>

// The system's text for an errno value ("No space left on device"); empty
// for 0.
std::string SystemReason(int error);

// Why a file another process held locked for the whole of a writer's wait
// was not written; its failure carries EWOULDBLOCK.
extern const char LockedByOtherProcess[];

// Why a file was not written: whether it could not be opened at all (no
// temporary file beside it and no way to write it in place) or its content
// did not reach it, the errno of the call that failed, and the copy that
// holds the old content where the file holds it no more.
struct FileWriteFailure {
    enum Stage { Opening, Writing };
    Stage stage = Opening;
    int error = 0;
    std::string keptIn;

    // The system's text (LockedByOtherProcess for EWOULDBLOCK), and where
    // the old content is kept:
    // "File too large; the old text is kept in report.txt.old-x8Yq2W".
    std::string reason() const;
};

#endif
