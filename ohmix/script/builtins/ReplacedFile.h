#ifndef OHMIX_BUILTINS_REPLACEDFILE_H
#define OHMIX_BUILTINS_REPLACEDFILE_H

#include <fstream>
#include <string>

// A file written whole or not at all: the text goes to a temporary file
// beside `path`, which replaces `path` only on commit(). Destroyed without a
// commit (a failed write, an error thrown while writing), it removes the
// temporary file and leaves `path` as it was. A `path` that names something
// other than a regular file (a device, a pipe) is written in place.
class ReplacedFile {
public:
    explicit ReplacedFile(const std::string& path);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // False when no temporary file could be made.
    bool isOpen() const { return out_.is_open(); }
    std::ostream& stream() { return out_; }
    // Closes the temporary file and puts it in place of `path`; false (errno
    // set) when a write, the close or the renaming failed.
    bool commit();

private:
    std::string path_;
    std::string temporary_;
    std::ofstream out_;
    bool committed_ = false;
};

#endif
