#ifndef OHMIX_FILES_FILEWRITEFAILURE_H
#define OHMIX_FILES_FILEWRITEFAILURE_H

#include <cerrno>
#include <cstring>
#include <string>

// The system's text for an errno value ("No space left on device"); empty for 0.
inline std::string SystemReason(int error) { return error != 0 ? std::strerror(error) : ""; }

// Why a file locked by another process all through the wait (EWOULDBLOCK) was not written.
inline constexpr char LockedByOtherProcess[] = "it is locked by another process";

// Why a file was not written: at opening or writing, the errno of the call that failed, and where
// old texts are kept that their files hold no more (paths parted by ", ": a file written in place,
// or files replaced with it whose old texts could not be put back).
struct FileWriteFailure {
    enum Stage { Opening, Writing };
    Stage stage = Opening;
    int error = 0;
    std::string keptIn;
    std::string uncopied; // "report.txt in FOLDER" where the old text could not be copied


    // Takes the errno of a call that failed at `at`; false, for the caller to return.
    bool set(Stage at)
    {
        *this = {at, errno, {}, {}};
        return false;
    }

    // The system's text, with the copy that could not be made ("cannot keep a copy of the old text
    // of report.txt in FOLDER: Permission denied") or where the old text is kept ("File too large;
    // the old text is kept in ...").
    std::string reason() const
    {
        std::string text = error == EWOULDBLOCK ? LockedByOtherProcess : SystemReason(error);
        if (!uncopied.empty())
            text = "cannot keep a copy of the old text of " + uncopied + ": " + text;
        return keptIn.empty() ? text : text + "; the old text is kept in " + keptIn;
    }
};

#endif
